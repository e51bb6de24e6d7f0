/*
 * Refits multi-range 9-coefficient records to two ranges of seven coefficients and checks the
 * result against answers known in advance. Synthetic records go through refitSpecies, so
 * coefficients, common temperature, errors and failure texts can be compared with hand-worked
 * values. The CO example covers what an exact polynomial cannot: its refit is written as text,
 * read back and tested for continuity at the common temperature. The scan's sums of squares are
 * compared with a slower direct least-squares solve. The fixtures share one base polynomial, kept
 * both as record text and as an array, and the two must agree.
 */
#include "fitting/refit.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdio>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

#include "database_support.h"
#include "fitting/common_temperature_scan.h"
#include "fitting/fit_samples.h"
#include "fitting/range_fit.h"
#include "test_support.h"
#include "thermo/species_record.h"
#include "thermo/temperature_powers.h"
#include "thermo/thermo_database.h"
#include "writers/refit_writing.h"
#include "writers/thermo_writer.h"

namespace varnel::fitting {
namespace {

using varnel::testing::readNewFormText;
using varnel::testing::readOldFormText;
using varnel::testing::recordOf;

// Column ruler for the fixtures below:
//          1         2         3         4         5         6         7         8
// 12345678901234567890123456789012345678901234567890123456789012345678901234567890

const std::string header =
    "thermo\n"
    "   200.000  1000.000  6000.000 20000.000   12/20/26\n";

// 9-coefficient records that are 7-coefficient polynomials: zeros for T^-2
// and T^-1. Every one starts from the base polynomial
//   a1..a5 = 3.85746029, 4.41437026E-03, -2.21481404E-06, 5.23490188E-10,
//            -4.72084164E-14,  b1 = -4.87591660E+04,  b2 = 2.27163806.
// JOIN1000's upper range adds 3E-11 T (T - 1000)^2 to it, which keeps Cp/R
// and its slope continuous at 1000 K, and b1 - 2.5, b2 - 0.01 keep H/RT and
// S/R continuous there. JOIN1300 adds 3E-11 T (T - 1300)^2 above 1300 K,
// with b1 - 7.14025, b2 - 0.02197.
const std::string baseLower =
    " 0.000000000D+00 0.000000000D+00 3.857460290D+00 4.414370260D-03-2.214814040D-06\n"
    " 5.234901880D-10-4.720841640D-14                -4.875916600D+04 2.271638060D+00\n";

// The widths matter because the record is read by column: three blanks, 8 characters of low, two
// blanks and 9 of high put the 7 in column 23. Callers therefore pad the arguments, as in "
// 200.000" and " 1000.000".
std::string interval(const std::string& low, const std::string& high) {
  return "   " + low + "  " + high +
         "7 -2.0 -1.0  0.0  1.0  2.0  3.0  4.0  0.0         9365.000\n";
}

// Pads the name to the 18 columns before the remark. The subtraction is unsigned, so a name longer
// than 18 characters would wrap to a huge count. A one-digit intervals keeps the rest of the
// second line in its columns.
std::string recordHead(const std::string& name, int intervals) {
  return name + std::string(18 - name.size(), ' ') + "fixture\n" + " " +
         std::to_string(intervals) +
         " TEST   C   1.00O   2.00    0.00    0.00    0.00 0   44.0095000    -393510.000\n";
}

// WHOLE has no join at all, LOW ends at 1000 K, just where the standard common temperature lies,
// and GAP leaves 1000 to 1200 K without a fit. The count given to recordHead must match the number
// of interval blocks that follow it.
const std::string fixtures =
    header +
    recordHead("JOIN1000", 2) + interval(" 200.000", " 1000.000") + baseLower +
    interval("1000.000", " 6000.000") +
    " 0.000000000D+00 0.000000000D+00 3.857460290D+00 4.444370260D-03-2.274814040D-06\n"
    " 5.534901880D-10-4.720841640D-14                -4.876166600D+04 2.261638060D+00\n" +
    recordHead("JOIN1300", 2) + interval(" 200.000", " 1300.000") + baseLower +
    interval("1300.000", " 6000.000") +
    " 0.000000000D+00 0.000000000D+00 3.857460290D+00 4.465070260D-03-2.292814040D-06\n"
    " 5.534901880D-10-4.720841640D-14                -4.876630625D+04 2.249668060D+00\n" +
    recordHead("WHOLE", 1) + interval(" 200.000", " 6000.000") + baseLower +
    recordHead("LOW", 1) + interval(" 200.000", " 1000.000") + baseLower +
    recordHead("GAP", 2) + interval(" 200.000", " 1000.000") + baseLower +
    interval("1200.000", " 6000.000") + baseLower + "END\n";

// The numbers of baseLower in the order of a RefitResult's coefficients: indexes 0 to 4 multiply
// T^0 to T^4, 5 is the enthalpy constant b1 and 6 the entropy constant b2. A change here needs the
// same change in the fixture text.
const std::array<double, 7> base = {3.85746029,     4.41437026E-03,
                                    -2.21481404E-06, 5.23490188E-10,
                                    -4.72084164E-14, -4.87591660E+04,
                                    2.27163806};

// CO of the examples: three ranges with T^-2 and T^-1 terms, 200 to
// 20000 K.
const SpeciesRecord& exampleCo() {
  // Static, so the file is read once and the database outlives the reference handed to the tests.
  // The load check below still runs at each call, so a failed load shows up in every test that
  // uses the record.
  static ThermoDatabase examples;
  static const StatusCode loaded = readNewFormText(
      examples, testing::readFile(testing::examplesDir() / "air-sample.inp"));
  EXPECT_EQ(loaded, StatusCode::ok);
  return recordOf(examples.species, "CO");
}

class Refit : public ::testing::Test {
 protected:
  // A fatal failure here keeps the test body from running, so no test looks up a species in a
  // database that failed to load.
  void SetUp() override {
    ASSERT_EQ(readNewFormText(database_, fixtures), StatusCode::ok);
  }

  const SpeciesRecord& source(const std::string& name) {
    return recordOf(database_.species, name);
  }

  // A failed refit is reported but does not stop the test. The caller then gets the result as
  // refitSpecies left it, and its own checks may fail as well.
  RefitResult refitted(const std::string& name, const RefitOptions& options) {
    RefitResult result;
    const RefitStatus status = refitSpecies(source(name), options, result);
    EXPECT_TRUE(status.ok()) << name << ": " << describeRefitStatus(status);
    return result;
  }

  ThermoDatabase database_;
};

// Coefficients agree to rounding: the term a_j T^j at the range's top
// differs by no more than tolerance relative to the largest term there.
void expectCoefficients(const std::array<double, 7>& actual,
                        const std::array<double, 7>& expected, double top) {
  double largest = 0.0;
  for (int j = 0; j < 5; ++j) {
    // Comparing terms instead of raw coefficients puts all five on one scale. For JOIN1000's upper
    // range at 6000 K the largest is the cubic one, 5.5349E-10 * 6000^3, about 120, so each term
    // may be off by about 1.2E-8.
    largest = std::max(largest, std::fabs(expected[j] * std::pow(top, j)));
  }
  for (int j = 0; j < 5; ++j) {
    EXPECT_NEAR(actual[j] * std::pow(top, j), expected[j] * std::pow(top, j),
                1e-10 * largest)
        << "a" << j + 1;
  }
  // The enthalpy constant is near -4.9E+04, so its tolerance is relative, about 5E-6. The entropy
  // constant is near 2 and takes an absolute one.
  EXPECT_NEAR(actual[5], expected[5], 1e-10 * std::fabs(expected[5])) << "a6";
  EXPECT_NEAR(actual[6], expected[6], 1e-9) << "a7";
}

TEST_F(Refit, ExactSevenCoefficientSourceComesBackWithItsCoefficients) {
  const RefitResult result = refitted("JOIN1000", {});
  EXPECT_EQ(result.tLow, 200.0);
  EXPECT_EQ(result.tCommon, 1000.0);
  EXPECT_EQ(result.tHigh, 6000.0);
  EXPECT_FALSE(result.oneRange);
  // One sample per kelvin with both ends included: 6000 - 200 + 1 = 5801.
  EXPECT_EQ(result.sampleCount, 5801u);
  // 3E-11 T (T - 1000)^2 multiplied out is 3E-5 T - 6E-8 T^2 + 3E-11 T^3, which gives the changes
  // to a2, a3 and a4. Integrated from 0 to 1000 K it is 30 / 12 = 2.5, the amount b1 must drop to
  // keep H continuous; S loses 3E-11 * 1000^3 / 3 = 0.01 in the same way.
  std::array<double, 7> upper = base;
  upper[1] += 3e-5;
  upper[2] -= 6e-8;
  upper[3] += 3e-11;
  upper[5] -= 2.5;
  upper[6] -= 0.01;
  expectCoefficients(result.lower, base, 1000.0);
  expectCoefficients(result.upper, upper, 6000.0);
  EXPECT_LT(result.maxCpError, 1e-9);
  EXPECT_LT(result.maxHError, 1e-9);
  EXPECT_LT(result.maxSError, 1e-9);
}

TEST_F(Refit, ScanFindsTheKnownBestCommonTemperatureAndTakesTheLowestOnATie) {
  RefitOptions scan;
  scan.rule = CommonTemperatureRule::scan;
  const RefitResult joined = refitted("JOIN1300", scan);
  EXPECT_EQ(joined.tCommon, 1300.0);
  EXPECT_LT(joined.maxCpError, 1e-9);
  EXPECT_LT(joined.maxHError, 1e-9);
  EXPECT_GT(refitted("JOIN1300", {}).maxCpError, 1e-3);  // 1000 K is worse

  // One polynomial over the whole range: every candidate fits it exactly.
  const RefitResult whole = refitted("WHOLE", scan);
  // The candidates' sums of squares are nothing but rounding here, so this holds only if such sums
  // count as a tie. 800 K is then the lowest candidate.
  EXPECT_EQ(whole.tCommon, 800.0);
  EXPECT_LT(whole.maxCpError, 1e-9);

  // The scan's choice is the fixed rule's fit at that temperature.
  RefitOptions fixed;
  fixed.rule = CommonTemperatureRule::fixed;
  fixed.commonTemperature = 1300.0;
  const RefitResult again = refitted("JOIN1300", fixed);
  // Equal to the last bit, with no tolerance: the scan may choose the temperature, but the
  // coefficients must come out just as they do under the fixed rule.
  EXPECT_EQ(again.lower, joined.lower);
  EXPECT_EQ(again.upper, joined.upper);
}

TEST_F(Refit, OneRangeWhenTheCommonTemperatureIsNotInside) {
  struct Case {
    const char* name;
    CommonTemperatureRule rule;
    double highest;
    double tHigh;
  };
  // Each case puts the common temperature on or above the top of the target range: 1000 K on LOW's
  // upper bound, 1000 K above a top of 900 K, and 7000 K above 6000 K. In the scan case the top of
  // 850 K leaves nothing to choose from.
  const Case cases[] = {
      {"LOW", CommonTemperatureRule::standard, 6000.0, 1000.0},
      {"WHOLE", CommonTemperatureRule::scan, 850.0, 850.0},  // no candidate
      {"WHOLE", CommonTemperatureRule::standard, 900.0, 900.0},
      {"WHOLE", CommonTemperatureRule::fixed, 6000.0, 6000.0},  // Tm 7000 K
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RefitOptions options;
    options.rule = c.rule;
    options.highestTemperature = c.highest;
    // Set for every case though only the fixed rule is meant to use it; under the other rules it
    // must have no effect.
    options.commonTemperature = 7000.0;
    const RefitResult result = refitted(c.name, options);
    EXPECT_TRUE(result.oneRange);
    EXPECT_EQ(result.tLow, 200.0);
    // A one-range result still fills the two-range layout: the common temperature equals the top,
    // and both halves hold the same coefficients.
    EXPECT_EQ(result.tCommon, c.tHigh);
    EXPECT_EQ(result.tHigh, c.tHigh);
    EXPECT_EQ(result.lower, result.upper);
    expectCoefficients(result.lower, base, c.tHigh);
    EXPECT_LT(result.maxCpError, 1e-9);
  }
}

// A record of the base polynomial over each of spans.
SpeciesRecord baseRecord(const std::vector<std::array<double, 2>>& spans,
                         double a1 = base[0]) {
  // Builds the record directly, without the reader, so bounds that are reversed, negative or NaN
  // reach the refit as given.
  SpeciesRecord record;
  for (const auto& [low, high] : spans) {
    TemperatureRange range;
    range.termCount = 5;
    range.tLow = low;
    range.tHigh = high;
    for (int j = 0; j < 5; ++j) {
      range.exponents[j] = j;
      range.coefficients[j] = base[j];
    }
    // Must follow the loop, which has just stored base[0] here. Only the failure case with a huge
    // a1 passes another value.
    range.coefficients[0] = a1;
    range.enthalpyConstant = base[5];
    range.entropyConstant = base[6];
    record.ranges.push_back(range);
  }
  return record;
}

TEST_F(Refit, FailuresSayWhatAndWhere) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  RefitOptions defaults;
  RefitOptions lowTop;
  lowTop.highestTemperature = 150.0;
  RefitOptions highTop;
  // Above the source's own top, so the target ends where the source does: 200 to 200000 K, which
  // is 199800 K wide and over the limit of 100000 K.
  highTop.highestTemperature = 1e6;
  RefitOptions nearLow;
  nearLow.rule = CommonTemperatureRule::fixed;
  // Leaves the lower range two samples, at 200 and 201 K. Meeting in value alone adds one
  // condition, which makes three for five coefficients. A smoother join would add conditions, so
  // the smoothness set below is part of the case.
  nearLow.commonTemperature = 201.0;
  nearLow.smoothness = Smoothness::value;
  RefitOptions badTop;
  // Comparisons with NaN are false, so a test such as "too low or too high" would let it through;
  // it has to be refused explicitly.
  badTop.highestTemperature = nan;
  RefitOptions badDigits;
  // One more than the 17 significant digits that are enough to identify any double.
  badDigits.significantDigits = 18;
  // CO up to 1005 K: five samples above 1000 K, a range too narrow for its
  // quartic in nine digits.
  const SpeciesRecord& co = exampleCo();
  RefitOptions narrowTop;
  narrowTop.highestTemperature = 1005.0;
  narrowTop.significantDigits = 9;
  struct Case {
    SpeciesRecord source;
    RefitOptions options;
    RefitProblem problem;
    const char* text;
  };
  // The half-kelvin gap lies between the samples at 1000 and 1001 K, so it must be found from the
  // bounds, not from a sample that no range covers. With a1 = 1E+308, Cp/R is still finite, but
  // S/R contains a1 ln T, about 5.3E+308 at 200 K, which overflows a double.
  const Case cases[] = {
      {source("GAP"), defaults, RefitProblem::gap,
       "its ranges leave 1000-1200 K uncovered"},
      {baseRecord({{200, 1000}, {1000.5, 6000}}), defaults, RefitProblem::gap,
       "its ranges leave 1000-1000.5 K uncovered"},
      {baseRecord({}), defaults, RefitProblem::noRange,
       "no range of its fit covers any temperature"},
      {baseRecord({{1000, 200}, {nan, 500}}), defaults, RefitProblem::noRange,
       "no range of its fit covers any temperature"},
      {baseRecord({{-100, 6000}}), defaults, RefitProblem::badLowBound,
       "its lowest bound, -100 K, is not above 0 K"},
      {baseRecord({{200, 6000}}), lowTop, RefitProblem::emptyTarget,
       "no temperatures to fit: its fit starts at 200 K and is refitted up "
       "to 150 K"},
      {baseRecord({{200, 2e5}}), highTop, RefitProblem::tooWide,
       "its target range 200-200000 K is wider than 100000 K"},
      {baseRecord({{200, 6000}}, 1e308), defaults, RefitProblem::notFinite,
       "its Cp/R, H/RT or S/R is not finite at 200 K"},
      {baseRecord({{200, 6000}}), nearLow, RefitProblem::underdetermined,
       "its samples over 200-6000 K do not determine the fit"},
      {co, narrowTop, RefitProblem::brokenMeeting,
       "rounded to its digits, its fit no longer meets at 1000 K: the range "
       "above it is too narrow"},
      {baseRecord({{200, 6000}}), badTop, RefitProblem::badOptions,
       "the refit's options are not valid"},
      {baseRecord({{200, 6000}}), badDigits, RefitProblem::badOptions,
       "the refit's options are not valid"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    RefitResult result;
    // A marker value: a failed refit must leave the caller's result alone, and a reset or a
    // partial fill would change it.
    result.sampleCount = 12345;
    const RefitStatus status = refitSpecies(c.source, c.options, result);
    EXPECT_EQ(status.problem, c.problem);
    EXPECT_EQ(describeRefitStatus(status), c.text);
    EXPECT_EQ(result.sampleCount, 12345u);  // untouched
  }
}

// The n-th derivative of the Cp/R of range at temperature.
double cpDerivative(const TemperatureRange& range, int n, double temperature) {
  // Differentiating T^j n times gives j (j - 1) ... (j - n + 1) T^(j - n), and terms with j below
  // n vanish. For n = 2 and j = 3 the factor is 3 * 2 = 6. This relies on coefficients[j]
  // belonging to T^j, as in the refitted ranges.
  double sum = 0.0;
  for (int j = n; j < 5; ++j) {
    double factor = 1.0;
    for (int i = 0; i < n; ++i) factor *= j - i;
    sum += factor * range.coefficients[j] * std::pow(temperature, j - n);
  }
  return sum;
}

TEST(RefitWritten, ConstraintsHoldAfterWritingAndReadingBack) {
  const SpeciesRecord& co = exampleCo();
  for (const CommonTemperatureRule rule :
       {CommonTemperatureRule::standard, CommonTemperatureRule::scan}) {
    for (const Smoothness smoothness :
         {Smoothness::value, Smoothness::slope, Smoothness::curvature}) {
      RefitPolicy policy;
      policy.options.rule = rule;
      policy.options.smoothness = smoothness;
      std::ostringstream out;
      WriteSummary summary;
      const SpeciesRecord* species[] = {&co};
      // The policy as last argument is what allows the three-range CO to be written in the old
      // form; summary then carries the refit that was used, for comparison with the text.
      ASSERT_EQ(writeThermo(out, species, {FileForm::newForm, {}, {}},
                            TargetForm::oldForm, summary, &policy),
                0);
      ASSERT_EQ(summary.written, 1u);
      ASSERT_EQ(summary.refits.size(), 1u);
      const RefitResult& result = summary.refits[0].refit;
      SCOPED_TRACE("Tm " + std::to_string(result.tCommon) + ", " +
                   std::to_string(constraintCount(smoothness)) +
                   " constraints");
      // The comment line comes just before the record it speaks of.
      std::istringstream lines(out.str());
      std::string line;
      // Steps over the two header lines and stops on the third. getline drops the newline, so it
      // is added back for the comparison with refitComment.
      for (int i = 0; i < 3; ++i) std::getline(lines, line);
      EXPECT_EQ(line + "\n", refitComment(summary.refits[0]));
      // Searching backwards from position 0 can match only at the start of the line, so this is a
      // test for a prefix.
      EXPECT_EQ(line.rfind("! CO: refit from 3 ranges (200-20000 K) to 200-", 0),
                0u);
      std::getline(lines, line);
      EXPECT_EQ(line.rfind("CO ", 0), 0u);

      ThermoDatabase written;
      ASSERT_EQ(readOldFormText(written, out.str()), StatusCode::ok);
      const SpeciesRecord& back = recordOf(written.species, "CO");
      ASSERT_EQ(back.ranges.size(), 2u);
      const std::array<TemperatureRange, 2> ranges = refitRanges(result);
      for (int r = 0; r < 2; ++r) {  // what was fitted is what was written
        EXPECT_EQ(back.ranges[r].tLow, ranges[r].tLow);
        EXPECT_EQ(back.ranges[r].tHigh, ranges[r].tHigh);
        // Text carries a limited number of digits, so exact equality needs a result that was
        // already rounded to those digits. The errors and the meeting checks then describe the
        // coefficients a reader of the file gets.
        EXPECT_EQ(back.ranges[r].coefficients, ranges[r].coefficients);
        EXPECT_EQ(back.ranges[r].enthalpyConstant, ranges[r].enthalpyConstant);
        EXPECT_EQ(back.ranges[r].entropyConstant, ranges[r].entropyConstant);
      }

      const double tm = result.tCommon;
      for (int n = 0; n < constraintCount(smoothness); ++n) {
        // The n-th derivative has the unit K^-n, so the tolerance shrinks with it: at 1000 K it is
        // 1E-7 for the value, 1E-10 for the slope and 1E-13 for the curvature.
        EXPECT_NEAR(cpDerivative(back.ranges[0], n, tm),
                    cpDerivative(back.ranges[1], n, tm),
                    1e-7 * std::pow(tm, -n))
            << "derivative " << n;
      }
      const TemperaturePowers atTm(tm);
      // sumTerms leaves out the integration constants, so b1 / T and b2 are added below. Without
      // them H and S would not meet, even for a correct fit.
      const ReducedProperties lower = sumTerms(back.ranges[0], atTm);
      const ReducedProperties upper = sumTerms(back.ranges[1], atTm);
      EXPECT_NEAR(lower.hOverRT + back.ranges[0].enthalpyConstant / tm,
                  upper.hOverRT + back.ranges[1].enthalpyConstant / tm, 1e-6);
      EXPECT_NEAR(lower.sOverR + back.ranges[0].entropyConstant,
                  upper.sOverR + back.ranges[1].entropyConstant, 1e-6);

      double h = 0, s = 0, cp = 0, sourceH = 0, sourceS = 0;
      // The refit is pinned to the source's enthalpy and entropy at the reference temperature. cp
      // is only a place for an output both calls need: the second overwrites it and nothing checks
      // it.
      ASSERT_EQ(evaluateThermo(back, referenceTemperature, h, s, cp), 0);
      ASSERT_EQ(evaluateThermo(co, referenceTemperature, sourceH, sourceS, cp),
                0);
      EXPECT_NEAR(h, sourceH, 1e-6);
      EXPECT_NEAR(s, sourceS, 1e-6);
    }
  }
}

TEST(RefitWritten, CommentSaysWhatWasRefittedAndItsError) {
  RefitNote note;
  note.species = "CO2";
  note.sourceRanges = 3;
  note.sourceLow = 200.0;
  note.sourceHigh = 20000.0;
  note.refit.tLow = 200.0;
  note.refit.tCommon = 1000.0;
  note.refit.tHigh = 6000.0;
  note.refit.maxCpError = 0.0123;
  note.refit.maxCpErrorTemperature = 5400.0;
  note.refit.maxHError = 0.0004;
  note.refit.maxSError = 0.0006;
  EXPECT_EQ(refitComment(note),
            "! CO2: refit from 3 ranges (200-20000 K) to 200-1000-6000 K: max "
            "|dCp/R| 0.0123 at 5400 K, max |dH/RT| 0.0004, max |dS/R| 0.0006\n");
  // The same note as a one-range refit: "range" loses its plural, fractions such as 298.15 are
  // printed without padding, and the shared common and top temperature appears twice. The error
  // fields keep their earlier values, since the comment only formats them.
  note.sourceRanges = 1;
  note.sourceLow = note.refit.tLow = 298.15;
  note.sourceHigh = note.refit.tCommon = note.refit.tHigh = 933.61;
  EXPECT_EQ(refitComment(note),
            "! CO2: refit from 1 range (298.15-933.61 K) to "
            "298.15-933.61-933.61 K: max |dCp/R| 0.0123 at 5400 K, max |dH/RT| "
            "0.0004, max |dS/R| 0.0006\n");
}

// The samples' Cp/R fitted with two ranges the plain way: the whole sample
// matrix, its constraints' null space and one QR solve, no reduction.
double plainSumOfSquares(const FitSamples& samples, double tCommon,
                         Smoothness smoothness) {
  const auto count = static_cast<Eigen::Index>(samples.size());
  // Each row fills only the half belonging to its range, with a sample at tCommon itself counted
  // in the lower one. The other half stays zero, so the ranges are tied together only by the
  // constraints below.
  Eigen::MatrixXd a = Eigen::MatrixXd::Zero(count, 2 * rangeTerms);
  Eigen::VectorXd b(count);
  for (Eigen::Index k = 0; k < count; ++k) {
    const double t = samples.temperatures[static_cast<std::size_t>(k)];
    // Powers of the scaled temperature keep the columns closer in size than powers of kelvins,
    // where T^4 reaches 1.6E+17 at 20000 K. The meeting rows must use the same scale.
    a.block<1, rangeTerms>(k, t <= tCommon ? 0 : rangeTerms) =
        powerRow(t / temperatureScale);
    b(k) = samples.cpOverR[static_cast<std::size_t>(k)];
  }
  const Eigen::MatrixXd c = meetingRows(tCommon / temperatureScale, smoothness);
  const Eigen::HouseholderQR<Eigen::MatrixXd> constraints(c.transpose());
  const Eigen::MatrixXd q = constraints.householderQ();
  // The first c.rows() columns of Q span the constraint rows; the rest are an orthonormal basis of
  // the vectors x with c x = 0. Any combination of them meets the constraints exactly, so the
  // solve below is unconstrained and has one unknown fewer per constraint.
  const Eigen::MatrixXd z = q.rightCols(2 * rangeTerms - c.rows());
  const Eigen::VectorXd x =
      z * Eigen::ColPivHouseholderQR<Eigen::MatrixXd>(a * z).solve(b);
  return (a * x - b).squaredNorm();
}

TEST(CommonTemperatureScan, AgreesWithThePlainSolveAtEveryCandidate) {
  const SpeciesRecord& co = exampleCo();
  TargetRange target;
  ASSERT_TRUE(findTargetRange(co, 20000.0, target).ok());
  FitSamples samples;
  ASSERT_TRUE(sampleSource(co, target, samples).ok());
  std::vector<double> candidates;
  // Gives 17 candidates, from 300 to 18380 K, all inside CO's 200 to 20000 K.
  for (double t = 300.0; t <= 19000.0; t += 1130.0) candidates.push_back(t);
  for (const Smoothness smoothness :
       {Smoothness::value, Smoothness::slope, Smoothness::curvature}) {
    const std::vector<double> sums =
        scanSumsOfSquares(samples, smoothness, candidates);
    ASSERT_EQ(sums.size(), candidates.size());
    for (std::size_t c = 0; c < candidates.size(); ++c) {
      const double plain =
          plainSumOfSquares(samples, candidates[c], smoothness);
      // A relative tolerance works because two quartics cannot reproduce CO's three ranges with
      // their inverse powers, which leaves a sum well above rounding. The zero residual of an
      // exact fixture would not do here.
      EXPECT_NEAR(sums[c], plain, 1e-9 * plain) << candidates[c] << " K";
      ScaledFit fit;
      // The single fit is checked against the same reference as the scan, so the temperature the
      // scan ranks best is judged by the sum its final fit really has.
      ASSERT_TRUE(fitTwoRanges(samples, candidates[c], smoothness, fit));
      EXPECT_NEAR(fit.sumOfSquares, plain, 1e-9 * plain);
    }
  }
}

}  // namespace
}  // namespace varnel::fitting
