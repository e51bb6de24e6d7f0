#include "thermo/whole_exponent_terms.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <iterator>
#include <limits>
#include <random>

#include "thermo/species_record.h"
#include "thermo/temperature_powers.h"

namespace varnel {
namespace {

bool sameBits(double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; }

// Random ranges, most with whole exponents from -2 to 4 and some with one
// that is not (a hair off, outside, or within the tolerance of -1 or 0),
// coefficients of every kind, at the report's temperatures and others: the
// fast sums must be those of sumTerms to the bit whenever they are given,
// and must be given for every range of whole exponents and number
// coefficients.
TEST(WholeExponentTerms, SumsAreThoseOfThePlainLoopToTheBit) {
  const double inf = std::numeric_limits<double>::infinity();
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double otherExponents[] = {-3.0,
                                   5.0,
                                   0.5,
                                   -0.0,
                                   1e-16,
                                   -1e-11,
                                   -1.0 + 1e-12,
                                   2.0000000000000004,
                                   3.9999999999999996,
                                   -2.0000000000000004,
                                   1e300,
                                   -1e300,
                                   inf,
                                   nan};
  const double specialCoefficients[] = {0.0,    -0.0,    inf,   -inf,   nan,
                                        5e-324, -5e-324, 1e308, -1e308, 1e-300};
  const double temperatures[] = {298.15, 300.0,  400.0,  500.0,    600.0,
                                 800.0,  1000.0, 1500.0, 0.015625, 20000.0};
  std::mt19937_64 random(2024);
  std::uniform_real_distribution<double> magnitude(-30.0, 30.0);
  std::size_t fast = 0;
  for (int n = 0; n < 60000; ++n) {
    TemperatureRange range;
    range.termCount = static_cast<std::int32_t>(random() % 11) - 1;  // -1..9
    bool wholeAndNumbers = true;
    for (int i = 0; i < maxTermCount; ++i) {
      double e = static_cast<double>(static_cast<int>(random() % 7) - 2);
      if (random() % 12 == 0) {
        e = otherExponents[random() % std::size(otherExponents)];
      }
      double a = (random() % 2 ? 1 : -1) * std::exp2(magnitude(random));
      if (random() % 20 == 0) {
        a = specialCoefficients[random() % std::size(specialCoefficients)];
      }
      range.exponents[static_cast<std::size_t>(i)] = e;
      range.coefficients[static_cast<std::size_t>(i)] = a;
      if (i < range.termCount) {
        const bool whole = e >= -2.0 && e <= 4.0 && e == std::floor(e);
        wholeAndNumbers = wholeAndNumbers && whole && !std::isnan(a);
      }
    }
    const TemperaturePowers powers(
        temperatures[random() % std::size(temperatures)]);
    const ReducedProperties plain = sumTerms(range, powers);
    ReducedProperties sums;
    if (sumWholeExponentTerms(range, powers, sums)) {
      ++fast;
      ASSERT_TRUE(sameBits(sums.hOverRT, plain.hOverRT) &&
                  sameBits(sums.sOverR, plain.sOverR) &&
                  sameBits(sums.cpOverR, plain.cpOverR))
          << "round " << n << ": " << sums.hOverRT << ' ' << sums.sOverR << ' '
          << sums.cpOverR << " for " << plain.hOverRT << ' ' << plain.sOverR
          << ' ' << plain.cpOverR;
    } else {
      // Only a range with an exponent that is not one of the held ones, or
      // with a NaN term, is refused.
      EXPECT_FALSE(wholeAndNumbers) << "round " << n << " was refused";
    }
  }
  EXPECT_GT(fast, 20000u);
}

}  // namespace
}  // namespace varnel
