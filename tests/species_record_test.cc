#include "thermo/species_record.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <utility>
#include <vector>

#include "test_support.h"

namespace varnel {
namespace {

// A range without terms whose entropy constant tags it, so S/R tells which
// range an evaluation used.
TemperatureRange taggedRange(double tLow, double tHigh, double tag) {
  TemperatureRange range;
  range.tLow = tLow;
  range.tHigh = tHigh;
  range.entropyConstant = tag;
  return range;
}

// A record of one range over [tLow, tHigh] with the given (exponent,
// coefficient) terms and constants.
SpeciesRecord singleRange(double tLow, double tHigh,
                          const std::vector<std::pair<double, double>>& terms,
                          double enthalpyConstant = 0.0,
                          double entropyConstant = 0.0) {
  TemperatureRange range;
  range.tLow = tLow;
  range.tHigh = tHigh;
  range.termCount = static_cast<std::int32_t>(terms.size());
  for (std::size_t i = 0; i < terms.size(); ++i) {
    range.exponents[i] = terms[i].first;
    range.coefficients[i] = terms[i].second;
  }
  range.enthalpyConstant = enthalpyConstant;
  range.entropyConstant = entropyConstant;
  SpeciesRecord record;
  record.ranges.push_back(range);
  return record;
}

TEST(SpeciesRecord, ConstructsEmptyAndResetKeepsPhaseNameRemark) {
  SpeciesRecord record;
  EXPECT_TRUE(record.ranges.empty());
  EXPECT_EQ(record.phase, 0);
  EXPECT_TRUE(record.name.empty());
  EXPECT_TRUE(record.remark.empty());
  EXPECT_TRUE(record.referenceCode.empty());
  EXPECT_TRUE(record.composition.empty());
  EXPECT_EQ(record.molecularWeight, 0.0);
  EXPECT_EQ(record.heatOfFormation298, 0.0);

  record.ranges.push_back(taggedRange(200, 1000, 1));
  record.phase = 2;
  record.name = "CO";
  record.remark = "RUS 79";
  record.referenceCode = "tpis79";
  addElement(record.composition, 6, 1);
  record.molecularWeight = 28.0101;
  record.heatOfFormation298 = -110535.196;
  record.reset();

  EXPECT_TRUE(record.ranges.empty());
  EXPECT_TRUE(record.referenceCode.empty());
  EXPECT_TRUE(record.composition.empty());
  EXPECT_EQ(record.molecularWeight, 0.0);
  EXPECT_EQ(record.heatOfFormation298, 0.0);
  EXPECT_EQ(record.phase, 2);
  EXPECT_EQ(record.name, "CO");
  EXPECT_EQ(record.remark, "RUS 79");
}

TEST(AddElement, StoresOnlyPositivePairsAndKeepsTheFirstCount) {
  Composition composition;
  addElement(composition, 8, 2);
  addElement(composition, 8, 3);   // second count of oxygen: ignored
  addElement(composition, -1, 4);  // symbol not found
  addElement(composition, 0, 4);
  addElement(composition, 6, 0);
  addElement(composition, 6, -2);
  addElement(composition, 1, 4);
  addElement(composition, 54, 1);

  const std::vector<std::pair<std::int32_t, std::int32_t>> expected = {
      {1, 4}, {8, 2}, {54, 1}};  // ascending atomic number
  const std::vector<std::pair<std::int32_t, std::int32_t>> stored(
      composition.begin(), composition.end());
  EXPECT_EQ(stored, expected);
}

TEST(EvaluateThermo, TakesTheFirstRangeThatCoversTBoundsInclusive) {
  SpeciesRecord adjacent;
  adjacent.ranges = {taggedRange(300, 1000, 1), taggedRange(1000, 5000, 2)};
  SpeciesRecord overlapping;  // the narrower later range never wins
  overlapping.ranges = {taggedRange(200, 6000, 1), taggedRange(900, 1100, 2)};
  SpeciesRecord gap;
  gap.ranges = {taggedRange(300, 1000, 1), taggedRange(1200, 5000, 2)};

  struct Case {
    const SpeciesRecord* record;
    double temperature;
    double range;  // tag of the range used; 0 for none
  };
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const Case cases[] = {
      {&adjacent, 300, 1},      {&adjacent, 999.5, 1},
      {&adjacent, 1000, 1},     {&adjacent, 1000.5, 2},
      {&adjacent, 5000, 2},     {&adjacent, 299.999, 0},
      {&adjacent, 5000.001, 0}, {&adjacent, nan, 0},
      {&overlapping, 1000, 1},  {&overlapping, 6000, 1},
      {&gap, 1100, 0},          {&gap, 1200, 2},
  };
  for (const Case& c : cases) {
    double h = -111.0, s = -222.0, cp = -333.0;
    const int result = evaluateThermo(*c.record, c.temperature, h, s, cp);
    if (c.range == 0) {
      EXPECT_EQ(result, -1) << c.temperature;
      // Outputs are not written when no range covers T.
      EXPECT_EQ(h, -111.0);
      EXPECT_EQ(s, -222.0);
      EXPECT_EQ(cp, -333.0);
    } else {
      EXPECT_EQ(result, 0) << c.temperature;
      EXPECT_EQ(s, c.range) << c.temperature;
      EXPECT_EQ(h, 0.0);
      EXPECT_EQ(cp, 0.0);
    }
  }
}

TEST(EvaluateThermo, EmptyRangeListCoversNothing) {
  const SpeciesRecord record;
  for (double t : {298.15, 1000.0, 0.0}) {
    double h = 7.0, s = 8.0, cp = 9.0;
    EXPECT_EQ(evaluateThermo(record, t, h, s, cp), -1);
    EXPECT_EQ(h, 7.0);
    EXPECT_EQ(s, 8.0);
    EXPECT_EQ(cp, 9.0);
  }
}

TEST(EvaluateThermo, ReadsOnlyTheFirstTermCountTerms) {
  SpeciesRecord record = singleRange(200, 6000, {}, 600.0, 4.5);
  TemperatureRange& range = record.ranges.front();
  range.exponents.fill(1.0);  // slots beyond termCount hold junk
  range.coefficients.fill(7.0);
  for (std::int32_t count : {0, -3}) {
    range.termCount = count;
    double h = -1.0, s = -1.0, cp = -1.0;
    ASSERT_EQ(evaluateThermo(record, 300.0, h, s, cp), 0);
    EXPECT_DOUBLE_EQ(h, 2.0);  // b1 / T = 600 / 300
    EXPECT_EQ(s, 4.5);         // b2
    EXPECT_EQ(cp, 0.0);
  }

  range.termCount = 1;
  range.exponents[0] = 0.0;
  range.coefficients[0] = 3.0;
  double h = 0.0, s = 0.0, cp = 0.0;
  ASSERT_EQ(evaluateThermo(record, 300.0, h, s, cp), 0);
  EXPECT_DOUBLE_EQ(cp, 3.0);
  EXPECT_DOUBLE_EQ(h, 3.0 + 2.0);
  EXPECT_DOUBLE_EQ(s, 3.0 * std::log(300.0) + 4.5);
}

// The two limits of the integrals: exponent -1 gives a ln T / T in H/RT and
// exponent 0 gives a ln T in S/R; elsewhere each term is divided.
TEST(EvaluateThermo, ExponentMinusOneAndZeroTakeTheLogarithm) {
  const double t = 500.0;
  double h = 0.0, s = 0.0, cp = 0.0;

  // a = 3, e = -1: term = 3 / 500 = 0.006.
  ASSERT_EQ(evaluateThermo(singleRange(200, 1000, {{-1.0, 3.0}}), t, h, s, cp),
            0);
  EXPECT_DOUBLE_EQ(cp, 0.006);
  EXPECT_DOUBLE_EQ(h, 0.006 * std::log(t));
  EXPECT_DOUBLE_EQ(s, -0.006);

  // a = 2.5, e = 0: term = 2.5.
  ASSERT_EQ(evaluateThermo(singleRange(200, 1000, {{0.0, 2.5}}), t, h, s, cp),
            0);
  EXPECT_DOUBLE_EQ(cp, 2.5);
  EXPECT_DOUBLE_EQ(h, 2.5);
  EXPECT_DOUBLE_EQ(s, 2.5 * std::log(t));

  // General exponents at T = 400: 2 T^0.5 = 40 and 1.6e5 T^-2 = 1.
  ASSERT_EQ(evaluateThermo(singleRange(200, 1000, {{0.5, 2.0}, {-2.0, 1.6e5}}),
                           400.0, h, s, cp),
            0);
  EXPECT_DOUBLE_EQ(cp, 41.0);
  EXPECT_DOUBLE_EQ(h, 40.0 / 1.5 + 1.0 / -1.0);
  EXPECT_DOUBLE_EQ(s, 40.0 / 0.5 + 1.0 / -2.0);
}

// At T = 1 every power is 1 and ln T is 0, so an exponent treated as a limit
// contributes 0 while one divided by its tiny distance contributes 1/distance.
TEST(EvaluateThermo, LimitThresholdIsStrictlyBelowOneTenBillionth) {
  struct Case {
    double exponent;
    bool enthalpyLimit;
    bool entropyLimit;
  };
  const Case cases[] = {
      {-1.0 + 5e-11, true, false}, {-1.0 - 5e-11, true, false},
      {-1.0 + 2e-10, false, false}, {-1.0 - 2e-10, false, false},
      {5e-11, false, true},         {-5e-11, false, true},
      {2e-10, false, false},        {-2e-10, false, false},
  };
  for (const Case& c : cases) {
    double h = 0.0, s = 0.0, cp = 0.0;
    ASSERT_EQ(evaluateThermo(singleRange(0.5, 2.0, {{c.exponent, 1.0}}), 1.0,
                             h, s, cp),
              0);
    EXPECT_EQ(cp, 1.0);
    if (c.enthalpyLimit) {
      EXPECT_EQ(h, 0.0) << c.exponent;
    } else {
      EXPECT_DOUBLE_EQ(h, 1.0 / (1.0 + c.exponent)) << c.exponent;
    }
    if (c.entropyLimit) {
      EXPECT_EQ(s, 0.0) << c.exponent;
    } else {
      EXPECT_DOUBLE_EQ(s, 1.0 / c.exponent) << c.exponent;
    }
  }
}

// The 7-coefficient fit as a special case:
//   Cp/R = a1 + a2 T + a3 T^2 + a4 T^3 + a5 T^4
//   H/RT = a1 + a2 T/2 + a3 T^2/3 + a4 T^3/4 + a5 T^4/5 + a6/T
//   S/R  = a1 ln T + a2 T + a3 T^2/2 + a4 T^3/3 + a5 T^4/4 + a7
TEST(EvaluateThermo, SevenCoefficientFit) {
  const SpeciesRecord record = singleRange(
      300, 1000,
      {{0, 3.5}, {1, 1e-3}, {2, -2e-7}, {3, 3e-11}, {4, -4e-15}}, -1000.0,
      4.0);
  double h = 0.0, s = 0.0, cp = 0.0;
  ASSERT_EQ(evaluateThermo(record, 1000.0, h, s, cp), 0);
  // At T = 1000 the five terms are 3.5, 1, -0.2, 0.03, -0.004.
  EXPECT_NEAR(cp, 4.326, 1e-12);
  EXPECT_NEAR(h, 3.5 + 0.5 - 0.2 / 3 + 0.0075 - 0.0008 - 1.0, 1e-12);
  // 3.5 ln 1000 = 24.1771434764375
  EXPECT_NEAR(s, 24.1771434764375 + 1.0 - 0.1 + 0.01 - 0.001 + 4.0, 1e-11);
}

}  // namespace
}  // namespace varnel
