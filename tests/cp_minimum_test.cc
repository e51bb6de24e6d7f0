#include "check/cp_minimum.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "range_terms.h"

namespace varnel {
namespace {

using testing::rangeOf;

// The same fit on a dense grid: the plain way, for fits whose minimum the
// grid can see.
CpMinimum onGrid(const TemperatureRange& range) {
  constexpr int points = 200000;
  CpMinimum least{range.tLow, INFINITY};
  for (int j = 0; j <= points; ++j) {
    const double t = range.tLow + (range.tHigh - range.tLow) * j / points;
    double cp = 0.0;
    for (int i = 0; i < range.termCount; ++i) {
      cp += range.coefficients[i] * std::pow(t, range.exponents[i]);
    }
    if (cp < least.cpOverR) least = {t, cp};
  }
  return least;
}

TEST(CpMinimum, AtTheBoundsOrWhereTheSlopeIsZero) {
  const double cubeRoot = std::cbrt(2e6);
  struct Case {
    const char* label;
    TemperatureRange range;
    double temperature;
    double cpOverR;
  };
  const Case cases[] = {
      // 0.01 (T - 503)^2 - 0.01: below zero from 502 to 504 K only, which
      // a 10 K grid from 200 K steps over.
      {"a dip 2 K wide", rangeOf(200, 1000, {{0, 2530.08}, {1, -10.06},
                                             {2, 0.01}}),
       503.0, -0.01},
      {"rising: the low bound", rangeOf(300, 1000, {{0, 1}, {1, 1e-3}}), 300,
       1.3},
      {"falling: the high bound", rangeOf(300, 1000, {{0, 3}, {1, -1e-3}}),
       1000, 2.0},
      {"constant", rangeOf(300, 1000, {{0, 3.5}}), 300, 3.5},
      // T + 1e6 / T^2 is least where T^3 = 2e6.
      {"a negative exponent", rangeOf(100, 200, {{1, 1}, {-2, 1e6}}),
       cubeRoot, 1.5 * cubeRoot},
      // 399.9 - 40 sqrt(T) + T is least at 400 K.
      {"a half exponent: bracketed on the grid",
       rangeOf(200, 1000, {{0, 399.9}, {0.5, -40}, {1, 1}}), 400.0, -0.1},
      // (T - 500)^3 has a double root of its slope at 500 K, no minimum.
      {"a slope that touches zero", rangeOf(300, 700, {{0, -1.25e8},
                                                       {1, 750000},
                                                       {2, -1500},
                                                       {3, 1}}),
       300, -8e6},
      {"a low bound of 0 K", rangeOf(0, 1000, {{0, 1}, {1, 1}}), 1e-3,
       1.001},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    const CpMinimum least = cpMinimumOf(c.range);
    EXPECT_NEAR(least.temperature, c.temperature, 1e-6 * c.temperature);
    EXPECT_NEAR(least.cpOverR, c.cpOverR, 1e-9 * (1 + std::fabs(c.cpOverR)));
  }
}

TEST(CpMinimum, NeverAboveADenseGridOnFitsOfRealShape) {
  const std::vector<TemperatureRange> ranges = testing::realShapedRanges();
  for (const TemperatureRange& range : ranges) {
    const CpMinimum plain = onGrid(range);
    const CpMinimum exact = cpMinimumOf(range);
    EXPECT_LE(exact.cpOverR, plain.cpOverR + 1e-12);
    EXPECT_NEAR(exact.temperature, plain.temperature,
                (range.tHigh - range.tLow) * 1e-4);
  }
}

TEST(CpMinimum, NonFiniteCoefficientsGiveANonFiniteMinimum) {
  EXPECT_TRUE(std::isnan(
      cpMinimumOf(rangeOf(300, 1000, {{0, NAN}, {1, 1}})).cpOverR));
  EXPECT_EQ(cpMinimumOf(rangeOf(300, 1000, {{0, 1}, {2, -INFINITY}})).cpOverR,
            -INFINITY);
}

}  // namespace
}  // namespace varnel
