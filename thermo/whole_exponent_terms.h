#ifndef VARNEL_THERMO_WHOLE_EXPONENT_TERMS_H_
#define VARNEL_THERMO_WHOLE_EXPONENT_TERMS_H_

#include "thermo/species_record.h"
#include "thermo/temperature_powers.h"

namespace varnel {

// The fast path of sumTerms. Nearly every fit has whole exponents from -2
// to 4, for which the divisors e + 1 and e of the H and S terms are known
// numbers and the logarithmic limits fall on e = -1 and e = 0 exactly. Each
// term is then summed by a case of its exponent: a division by 1, -1, 2, -2
// or 4 becomes the multiplication or sign change that gives the same bits,
// only divisions by 3 and 5 stay, and the tests of each exponent against
// the tolerance go (figures in bench/README.md). whole_exponent_terms_test
// compares it with sumTerms bit for bit.

// The sums of sumTerms(range, powers), bit for bit, when every term of range
// has a whole exponent from -2 to 4 and a coefficient that is a number;
// returns false for any other range, leaving sums alone.
inline bool sumWholeExponentTerms(const TemperatureRange& range,
                                  const TemperaturePowers& powers,
                                  ReducedProperties& sums) {
  const double logT = powers.logT();
  double h = 0.0;
  double s = 0.0;
  double cp = 0.0;
  const int terms =
      range.termCount < maxTermCount ? range.termCount : maxTermCount;
  for (int i = 0; i < terms; ++i) {
    const double e = range.exponents[static_cast<std::size_t>(i)];
    if (!(e >= TemperaturePowers::lowestExponent &&
          e <= TemperaturePowers::highestExponent)) {
      return false;
    }
    const int whole = static_cast<int>(e);
    if (static_cast<double>(whole) != e) return false;
    const double term = range.coefficients[static_cast<std::size_t>(i)] *
                        powers.heldPower(whole);
    // A sign change and a division by -1 differ for a NaN, and only there.
    if (term != term) return false;
    cp += term;
    switch (whole) {
      case -2:  // e + 1 = -1, e = -2
        h += -term;
        s += term * -0.5;
        break;
      case -1:  // e + 1 = 0: ln T; e = -1
        h += term * logT;
        s += -term;
        break;
      case 0:  // e + 1 = 1; e = 0: ln T
        h += term;
        s += term * logT;
        break;
      case 1:
        h += term * 0.5;
        s += term;
        break;
      case 2:
        h += term / 3.0;
        s += term * 0.5;
        break;
      case 3:
        h += term * 0.25;
        s += term / 3.0;
        break;
      default:  // 4
        h += term / 5.0;
        s += term * 0.25;
        break;
    }
  }
  sums.hOverRT = h;
  sums.sOverR = s;
  sums.cpOverR = cp;
  return true;
}

}  // namespace varnel

#endif  // VARNEL_THERMO_WHOLE_EXPONENT_TERMS_H_
