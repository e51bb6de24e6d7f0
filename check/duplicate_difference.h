#ifndef VARNEL_CHECK_DUPLICATE_DIFFERENCE_H_
#define VARNEL_CHECK_DUPLICATE_DIFFERENCE_H_

#include <cstddef>
#include <string>

#include "check/finding.h"
#include "thermo/species_record.h"

namespace varnel {

// How a dropped record of a name differs from the one Varnel keeps.
struct DuplicateDifference {
  // Same ranges (bounds, terms, exponents, coefficients, integration
  // constants) and composition; the names are the same by definition.
  bool identical = false;
  // Of the report's quantities that both fits give, Hf at 298.15 K in
  // kJ/mol and S at 298.15 K and Cp at the report temperatures in
  // J/(mol K), the one whose values differ most, with both values; an empty
  // quantity when none differs.
  std::string quantity;   // "Hf", "S" or "Cp at 300 K"
  double kept = 0.0;
  double dropped = 0.0;
  double difference = 0.0;
  // The report's quantities that one fit gives and the other does not (no
  // range covers the temperature).
  std::size_t oneFitOnly = 0;
};

// Compares the record Varnel keeps with one it drops for its name.
DuplicateDifference compareDuplicate(const SpeciesRecord& kept,
                                     const SpeciesRecord& dropped);

// Turns the duplicate finding of a dropped record (line and species set)
// into its final form: duplicate-identical, a note, when the two records
// are identical, and otherwise duplicate, a warning, whose message and
// values give the largest difference.
void describeDuplicate(const DuplicateDifference& difference,
                       std::size_t keptLine, Finding& finding);

}  // namespace varnel

#endif  // VARNEL_CHECK_DUPLICATE_DIFFERENCE_H_
