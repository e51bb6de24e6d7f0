#ifndef VARNEL_WRITERS_RECORD_COMPARISON_H_
#define VARNEL_WRITERS_RECORD_COMPARISON_H_

#include <string>

#include "thermo/species_record.h"

namespace varnel {

// Which fields of two records must agree.
enum class Agreement {
  fit,          // name, remark, phase, composition, and every range: bounds,
                // term count, the exponents and coefficients in use, b1, b2
  wholeRecord,  // the fit, and the reference code, molecular weight, heat
                // of formation and each range's H(298.15)-H(0)
};

// Whether the two records agree bit for bit in those fields. When they do
// not, difference names the first field that differs, with b's number and
// a's ("range 2 tLow 300.0 reads back as 270.0").
bool recordsAgree(const SpeciesRecord& a, const SpeciesRecord& b,
                  Agreement agreement, std::string* difference = nullptr);

}  // namespace varnel

#endif  // VARNEL_WRITERS_RECORD_COMPARISON_H_
