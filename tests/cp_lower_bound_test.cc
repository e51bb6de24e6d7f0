#include "check/cp_lower_bound.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <vector>

#include "check/cp_minimum.h"
#include "range_terms.h"

namespace varnel {
namespace {

using testing::rangeOf;

TEST(CpSurelyPositive, ShownOnlyWhereTheBoundsProveIt) {
  struct Case {
    const char* label;
    TemperatureRange range;
    bool positive;
  };
  const Case cases[] = {
      {"O2-like, high range",
       rangeOf(1000, 6000, {{0, 3.28}, {1, 1.48e-03}, {2, -7.58e-07},
                            {3, 2.09e-10}, {4, -2.17e-14}}),
       true},
      {"a half exponent", rangeOf(300, 1000, {{0, 3}, {0.5, 0.01}}), true},
      // Below zero from 502 to 504 K only.
      {"a narrow dip", rangeOf(200, 1000, {{0, 2530.08}, {1, -10.06},
                                           {2, 0.01}}),
       false},
      // Least at 400 K, 1e-3 above zero: too close for a bound of pieces.
      {"a minimum just above zero",
       rangeOf(200, 1000, {{0, 1600.001}, {1, -8}, {2, 0.01}}), false},
      {"a low range of real shape",
       rangeOf(200, 1000, {{0, 5.15}, {1, -1.37e-02}, {2, 4.92e-05},
                           {3, -4.85e-08}, {4, 1.67e-11}}),
       true},
      {"a low bound of 0 K", rangeOf(0, 1000, {{0, 1}, {1, 1}}), false},
      {"a NaN coefficient", rangeOf(300, 1000, {{0, NAN}, {1, 1}}), false},
      {"an infinite coefficient", rangeOf(300, 1000, {{0, 1}, {2, INFINITY}}),
       false},
      {"no terms", rangeOf(300, 1000, {}), false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    EXPECT_EQ(cpSurelyPositive(c.range), c.positive);
  }
}

// The plain way, the exact minimum, never finds Cp/R at or below zero where
// the bound says it is above: fits of real shape with their coefficients
// scattered, many of them dipping below zero or close to it.
TEST(CpSurelyPositive, NeverWhereTheExactMinimumIsAtOrBelowZero) {
  std::vector<TemperatureRange> shapes = testing::realShapedRanges();
  shapes.push_back(rangeOf(300, 3000, {{0, 3}, {0.5, -0.1}, {1.5, 1e-4}}));
  std::mt19937_64 random(23);
  std::uniform_real_distribution<double> factor(-1.0, 3.0);
  int shown = 0;
  int atOrBelowZero = 0;
  for (const TemperatureRange& shape : shapes) {
    for (int trial = 0; trial < 3000; ++trial) {
      TemperatureRange range = shape;
      for (int i = 0; i < range.termCount; ++i) {
        range.coefficients[static_cast<std::size_t>(i)] *= factor(random);
      }
      const bool positive = cpSurelyPositive(range);
      const double least = cpMinimumOf(range).cpOverR;
      if (positive) {
        ++shown;
        EXPECT_GT(least, 0.0);
      }
      if (least <= 0.0) ++atOrBelowZero;
    }
  }
  // Both kinds are well represented.
  EXPECT_GT(shown, 100);
  EXPECT_GT(atOrBelowZero, 100);
}

}  // namespace
}  // namespace varnel
