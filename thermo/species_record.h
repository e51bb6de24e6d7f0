#ifndef VARNEL_THERMO_SPECIES_RECORD_H_
#define VARNEL_THERMO_SPECIES_RECORD_H_

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory_resource>
#include <string>
#include <utility>
#include <vector>

#include "text/flat_map.h"
#include "thermo/temperature_powers.h"
#include "varnel/reduced_properties.h"

namespace varnel {

// The gas constant R and the reference temperature of the standard
// properties are the interface's (varnel/reduced_properties.h).
// Most power terms a range can hold.
inline constexpr int maxTermCount = 8;
// The terms of a range of the old (7-coefficient) form, and so of every fit
// refitted to it: a1..a5 of Cp/R on T^0 .. T^4. The form's other two
// coefficients are b1 and b2.
inline constexpr int oldFormTermCount = 5;

// One temperature interval of a fit. With the terms a_i T^e_i
//   Cp/R = sum a_i T^e_i
//   H/RT = sum a_i T^e_i / (e_i + 1) + b1 / T      (a_i ln T / T for e_i = -1)
//   S/R  = sum a_i T^e_i / e_i + b2                 (a_i ln T for e_i = 0)
// Both bounds are inclusive. Slots at or beyond termCount are never read.
struct TemperatureRange {
  std::int32_t termCount = 0;
  double tLow = 0.0;
  double tHigh = 0.0;
  // H(298.15 K) - H(0) in J/mol, carried for completeness; not evaluated.
  double h298MinusH0 = 0.0;
  std::array<double, maxTermCount> exponents{};
  std::array<double, maxTermCount> coefficients{};
  double enthalpyConstant = 0.0;  // b1
  double entropyConstant = 0.0;   // b2
};

// Atoms per molecule: atomic number -> atom count, ascending atomic number.
// Filled only through addElement, so every key and count is positive.
using Composition = FlatMap<
    std::int32_t, std::int32_t,
    std::pmr::polymorphic_allocator<std::pair<std::int32_t, std::int32_t>>>;

// Adds atomicNumber -> count when both are positive and the element is not
// present yet; otherwise leaves the composition unchanged (the first count of
// an element wins).
void addElement(Composition& composition, std::int32_t atomicNumber,
                std::int32_t count);

// One species as either input form describes it. Its lists and texts take
// their memory from a polymorphic allocator: the default resource (the
// heap) unless the record was made as a copy for another resource, as a
// database stores its records in its own arena. Copy construction without
// an allocator gives a copy on the default resource.
struct SpeciesRecord {
  using allocator_type = std::pmr::polymorphic_allocator<std::byte>;

  SpeciesRecord() = default;
  SpeciesRecord(const SpeciesRecord&) = default;
  SpeciesRecord(SpeciesRecord&&) = default;
  SpeciesRecord& operator=(const SpeciesRecord&) = default;
  SpeciesRecord& operator=(SpeciesRecord&&) = default;
  ~SpeciesRecord() = default;

  // A copy of other whose lists and texts take memory from allocator.
  SpeciesRecord(const SpeciesRecord& other, const allocator_type& allocator);

  std::pmr::vector<TemperatureRange> ranges;  // in the order read
  std::int32_t phase = 0;
  std::pmr::string name;           // also the record's key in the database
  std::pmr::string remark;         // old form: date field; new form: comment
  std::pmr::string referenceCode;  // new form only
  Composition composition;
  double molecularWeight = 0.0;     // g/mol, new form only
  double heatOfFormation298 = 0.0;  // J/mol

  // Empties ranges, referenceCode and composition and zeroes molecularWeight
  // and heatOfFormation298. phase, name and remark are left for the decoders.
  void reset();
};

// The first range of the record that covers T (bounds inclusive), or nullptr.
const TemperatureRange* coveringRange(const SpeciesRecord& record,
                                      double temperature);

// The terms of range at the temperature of powers, summed in their order:
// Cp/R, and H/RT and S/R without their integration constants b1 / T and b2.
// Exponents within 1e-10 of -1 (for H) or 0 (for S) take the logarithmic
// limit of the integral.
ReducedProperties sumTerms(const TemperatureRange& range,
                           const TemperaturePowers& powers);

// Cp/R, H/RT and S/R of range at the temperature of powers, whether or not
// the range covers it: the one evaluation of a fit. Whole exponents from -2
// to 4 are summed by thermo/whole_exponent_terms.h, to the same bits.
ReducedProperties evaluateRange(const TemperatureRange& range,
                                const TemperaturePowers& powers);

// Evaluates the record at the temperature of powers in the first range that
// covers it. Returns 0 and sets H/RT, S/R and Cp/R, or -1 without touching
// them when no range covers T. Exponents within 1e-10 of -1 (for H)
// or 0 (for S) take the logarithmic limit of the integral.
int evaluateThermo(const SpeciesRecord& record, const TemperaturePowers& powers,
                   double& hOverRT, double& sOverR, double& cpOverR);

// The same at one temperature; for many records at one temperature, compute
// its powers once and use the form above.
int evaluateThermo(const SpeciesRecord& record, double temperature,
                   double& hOverRT, double& sOverR, double& cpOverR);

}  // namespace varnel

#endif  // VARNEL_THERMO_SPECIES_RECORD_H_
