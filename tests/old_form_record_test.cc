/*
 * Checks how four fixed-column text lines become a record with a lower and an upper temperature
 * range, and how building one range and repairing blanks in a number field work on their own. Four
 * good lines and a set of default bounds are the shared baseline; a test writes other text over
 * chosen columns, decodes, and compares the record with values worked out here. Decoding returns
 * 0, or -1 when there is no name, so tests assert that result before they index the ranges. A
 * record can be decoded into twice, and then some fields are cleared while others keep their
 * earlier value.
 */
#include "readers/old_form_record.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "readers/blank_free_field.h"
#include "test_support.h"

namespace varnel {
namespace {

using Lines = std::vector<std::string>;

// A record of two intervals, 200-1000 K and 1000-3500 K, every coefficient
// distinct so that a field read from the wrong place shows.
//   lower: 3.5, 1e-3, 2e-6, -3e-9, 1e-12, b1 -1000, b2 4
//   upper: 3.0, 2e-3, -1e-6, 2e-10, -1e-14, b1 -900, b2 5
// Line 1 columns: name 1-18, date 19-24, elements 25-44, phase 45,
// temperatures 46-55, 56-65, 66-73, fifth element 74-78, line number 79-80.
const std::string line1 =
    "CH4   ANHARMONIC  L 8/88C   1H   4    0    0G   200.000  3500.0001000.000      1";
// Five fields of 15 columns hold the upper a1 to a5, so the upper interval comes first in the text
// although it is ranges[1] in the record. The line number stands in column 80.
const std::string line2 =
    " 3.00000000E+00 2.00000000E-03-1.00000000E-06 2.00000000E-10-1.00000000E-14    2";
// The two intervals share this line: columns 1-30 are the upper b1 and b2, columns 31-75 the lower
// a1 to a3. Tests that blank one interval have to cut at column 30.
const std::string line3 =
    "-9.00000000E+02 5.00000000E+00 3.50000000E+00 1.00000000E-03 2.00000000E-06    3";
// Columns 1-60 hold the lower a4, a5, b1 and b2; the fifth field is blank.
const std::string line4 =
    "-3.00000000E-09 1.00000000E-12-1.00000000E+03 4.00000000E+00                   4";

// The expected results use 300 for a missing low bound, 1200 for a missing common one and 5000 for
// a missing high one. 20000 appears in no expected result, so taking the last entry as the high
// bound would fail the tests.
const std::vector<double> defaultBounds = {300.0, 1200.0, 5000.0, 20000.0};

// The line with text written over it from the 1-based column on.
std::string overlay(std::string line, std::size_t column,
                    std::string_view text) {
  // The text replaces as many characters as it has, so later columns keep their place: column 45
  // with "L" changes index 44 alone. The column must be at least 1 and the text must end within
  // the line, or the line grows.
  line.replace(column - 1, text.size(), text);
  return line;
}

// Keyed by atomic number, so comparisons do not depend on the order of the elements in the record.
std::map<int, int> compositionOf(const SpeciesRecord& record) {
  std::map<int, int> result;
  for (const auto& [atomicNumber, count] : record.composition) {
    result[atomicNumber] = count;
  }
  return result;
}

// H/RT of the lower interval at 298.15 K, term by term from its coefficients.
double lowerHOverRT298() {
  const double t = 298.15;
  // Integrating a cp/R polynomial divides the term in T^n by n + 1, and b1/T closes the sum. The
  // polynomial part is about 3.690 and b1/T about -3.354, which leaves about 0.336.
  return 3.5 + 1.0e-3 * t / 2 + 2.0e-6 * t * t / 3 - 3.0e-9 * t * t * t / 4 +
         1.0e-12 * t * t * t * t / 5 - 1000.0 / t;
}

TEST(DecodeOldFormRecord, DecodesEveryFieldOfAFullRecord) {
  SpeciesRecord record;
  // Neither value can come from the four lines, so filling them first shows that decoding resets
  // them to empty and 0.
  record.referenceCode = "left over";
  record.molecularWeight = 16.0;
  ASSERT_EQ(decodeOldFormRecord(record, Lines{line1, line2, line3, line4},
                                defaultBounds),
            0);

  EXPECT_EQ(record.name, "CH4");
  EXPECT_EQ(record.remark, "L 8/88");
  // C 1 and H 4 become atomic numbers 6 and 1. The two fields with a blank symbol and a count of 0
  // add no entry.
  EXPECT_EQ(compositionOf(record), (std::map<int, int>{{1, 4}, {6, 1}}));
  EXPECT_EQ(record.phase, 0);
  EXPECT_EQ(record.referenceCode, "");
  EXPECT_EQ(record.molecularWeight, 0.0);
  ASSERT_EQ(record.ranges.size(), 2u);

  // The ranges run in order of temperature, the reverse of the order of their coefficients in the
  // text.
  const TemperatureRange& lower = record.ranges[0];
  const TemperatureRange& upper = record.ranges[1];
  EXPECT_EQ(lower.tLow, 200.0);
  EXPECT_EQ(lower.tHigh, 1000.0);
  EXPECT_EQ(upper.tLow, 1000.0);
  EXPECT_EQ(upper.tHigh, 3500.0);

  const double lowerCoefficients[] = {3.5, 1.0e-3, 2.0e-6, -3.0e-9, 1.0e-12};
  const double upperCoefficients[] = {3.0, 2.0e-3, -1.0e-6, 2.0e-10, -1.0e-14};
  for (int i = 0; i < 5; ++i) {
    SCOPED_TRACE(i);
    // The exponents are the powers of T, 0 to 4, that go with a1 to a5.
    EXPECT_EQ(lower.exponents[i], i);
    EXPECT_EQ(upper.exponents[i], i);
    EXPECT_DOUBLE_EQ(lower.coefficients[i], lowerCoefficients[i]);
    EXPECT_DOUBLE_EQ(upper.coefficients[i], upperCoefficients[i]);
  }
  EXPECT_EQ(lower.termCount, 5);
  EXPECT_EQ(upper.termCount, 5);
  EXPECT_DOUBLE_EQ(lower.enthalpyConstant, -1000.0);
  EXPECT_DOUBLE_EQ(lower.entropyConstant, 4.0);
  EXPECT_DOUBLE_EQ(upper.enthalpyConstant, -900.0);
  EXPECT_DOUBLE_EQ(upper.entropyConstant, 5.0);

  // The lower interval covers 298.15 K; the upper one does not.
  EXPECT_NEAR(record.heatOfFormation298, 2478.9570295567 * lowerHOverRT298(),
              1e-9);
  // H(0)/R is b1, so adding 1000/298.15 back cancels the b1 term and leaves the polynomial part
  // alone: 2478.957 * 3.690, about 9147 J/mol.
  EXPECT_NEAR(lower.h298MinusH0,
              8.314462618 * 298.15 * (lowerHOverRT298() + 1000.0 / 298.15),
              1e-9);
  EXPECT_EQ(upper.h298MinusH0, 0.0);
}

TEST(DecodeOldFormRecord, NameStopsAtTheFirstBlankWithinEighteenColumns) {
  struct Case {
    std::string_view nameColumns;  // columns 1-18
    std::string_view name;
  };
  // Text after the first blank is dropped, upper and lower case stay as written, and a name that
  // fills all 18 columns needs no blank to end it.
  const Case cases[] = {
      {"CH4   ANHARMONIC  ", "CH4"},
      {"ch4(L)            ", "ch4(L)"},
      {"ABCDEFGHIJKLMNOPQR", "ABCDEFGHIJKLMNOPQR"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.nameColumns);
    SpeciesRecord record;
    ASSERT_EQ(decodeOldFormRecord(record,
                                  Lines{overlay(line1, 1, c.nameColumns), line2,
                                   line3, line4},
                                  defaultBounds),
              0);
    EXPECT_EQ(record.name, c.name);
  }
}

TEST(DecodeOldFormRecord, EmptyNameStopsAfterTheNameAndKeepsPhaseAndRemark) {
  SpeciesRecord record;
  // The first decode leaves phase 1 in the record, a value the second call must not overwrite.
  ASSERT_EQ(decodeOldFormRecord(record,
                                Lines{overlay(line1, 45, "L"), line2, line3, line4},
                                defaultBounds),
            0);
  ASSERT_EQ(record.phase, 1);

  // The leading blank makes the name empty. Column 45 is G again here, which would give phase 0,
  // so a phase still at 1 shows that decoding stopped before that column. The ranges and
  // composition of the first decode are gone all the same.
  EXPECT_EQ(decodeOldFormRecord(record,
                                Lines{overlay(line1, 1, " OTHER 010203"), line2,
                                 line3, line4},
                                defaultBounds),
            -1);
  EXPECT_EQ(record.name, "");
  EXPECT_EQ(record.phase, 1);
  EXPECT_EQ(record.remark, "L 8/88");
  EXPECT_TRUE(record.ranges.empty());
  EXPECT_TRUE(record.composition.empty());
  EXPECT_EQ(record.heatOfFormation298, 0.0);
}

TEST(DecodeOldFormRecord, ElementFields) {
  struct Case {
    std::string_view firstFour;  // columns 25-44
    std::string_view fifth;      // columns 74-78
    std::map<int, int> composition;
  };
  // A field is five columns, symbol then count. The symbol may be in lower case or start one
  // column late. Where an element comes twice, the first count stands: O 2 then O 3 gives 2, and C
  // 5 in the fifth field does not change C 2. Counts of 0, -2 or x add nothing, nor does E. The
  // point after the count of C falls in column 35, the first of the third field, and adds no
  // element.
  const Case cases[] = {
      {"C   1H   4    0    0", "     ", {{1, 4}, {6, 1}}},
      {"c   1h   4          ", "     ", {{1, 4}, {6, 1}}},
      {" C  1               ", "     ", {{6, 1}}},
      {"E   1C   1.         ", "     ", {{6, 1}}},
      {"C  10H  22          ", "     ", {{1, 22}, {6, 10}}},
      {"O   2O   3          ", "     ", {{8, 2}}},
      {"C   0H  -2O   1N   x", "     ", {{8, 1}}},
      {"C   2H   6O   1N   1", "C   5", {{1, 6}, {6, 2}, {7, 1}, {8, 1}}},
      {"C   1               ", "AR  1", {{6, 1}, {18, 1}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.firstFour) + "|" + std::string(c.fifth));
    // Both texts have the full width of their columns, so blanks in a case also erase the elements
    // of the baseline line.
    const std::string first = overlay(overlay(line1, 25, c.firstFour), 74,
                                      c.fifth);
    SpeciesRecord record;
    ASSERT_EQ(decodeOldFormRecord(record, Lines{first, line2, line3, line4},
                                  defaultBounds),
              0);
    EXPECT_EQ(compositionOf(record), c.composition);
  }
}

TEST(DecodeOldFormRecord, PhaseLetter) {
  const std::pair<std::string_view, int> cases[] = {
      {"G", 0}, {"L", 1}, {"l", 1}, {"S", 2}, {"s", 2}, {"C", 0}, {" ", 0}};
  for (const auto& [letter, phase] : cases) {
    SCOPED_TRACE(letter);
    SpeciesRecord record;
    // A value no letter gives, so the cases that expect 0 pass only if the phase is written. With
    // a name present, a blank or unknown letter resets the phase instead of keeping it.
    record.phase = 7;
    ASSERT_EQ(decodeOldFormRecord(record,
                                  Lines{overlay(line1, 45, letter), line2, line3,
                                   line4},
                                  defaultBounds),
              0);
    EXPECT_EQ(record.phase, phase);
  }
}

// Default bounds 300, 1200, 5000 throughout.
TEST(DecodeOldFormRecord, TemperatureBounds) {
  struct Case {
    std::string_view temperatures;  // columns 46-73: low, high, common
    double lowerLow, lowerHigh, upperLow, upperHigh;
  };
  // The fields are 10, 10 and 8 columns wide, so the last two can touch: "3500.0001000.000" is
  // 3500 and 1000. A low bound strictly between 275 and 305 becomes 270, which makes the range
  // cover 298.15 K; 275 and 305 themselves stay, while 275.001 and 304.999 move.
  const Case cases[] = {
      {"   300.000  3500.0001000.000", 270, 1000, 1000, 3500},
      {"   298.150  3500.0001000.000", 270, 1000, 1000, 3500},
      {"   275.000  3500.0001000.000", 275, 1000, 1000, 3500},
      {"   275.001  3500.0001000.000", 270, 1000, 1000, 3500},
      {"   305.000  3500.0001000.000", 305, 1000, 1000, 3500},
      {"   304.999  3500.0001000.000", 270, 1000, 1000, 3500},
      {"   200.000  3500.0001000.000", 200, 1000, 1000, 3500},
      // A missing low bound takes the default and is not moved to 270.
      {"            3500.0001000.000", 300, 1000, 1000, 3500},
      {"     0.000  3500.0001000.000", 300, 1000, 1000, 3500},
      {"    -1.000  3500.0001000.000", 300, 1000, 1000, 3500},
      // The common temperature is both bounds; as a low bound it can move.
      {"   200.000  3500.000 300.000", 200, 300, 270, 3500},
      {"   200.000  3500.000        ", 200, 1200, 1200, 3500},
      // No room-temperature rule for a high bound.
      {"   200.000   300.0001000.000", 200, 1000, 1000, 300},
      {"   200.000          1000.000", 200, 1000, 1000, 5000},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.temperatures);
    SpeciesRecord record;
    ASSERT_EQ(decodeOldFormRecord(record,
                                  Lines{overlay(line1, 46, c.temperatures), line2,
                                   line3, line4},
                                  defaultBounds),
              0);
    ASSERT_EQ(record.ranges.size(), 2u);
    EXPECT_EQ(record.ranges[0].tLow, c.lowerLow);
    EXPECT_EQ(record.ranges[0].tHigh, c.lowerHigh);
    EXPECT_EQ(record.ranges[1].tLow, c.upperLow);
    EXPECT_EQ(record.ranges[1].tHigh, c.upperHigh);
  }
}

// A common temperature given for every record takes the place of columns
// 66-73, here holding a molecular weight; a record whose bounds do not hold
// it strictly inside is a fit of one range.
TEST(DecodeOldFormRecord, ACommonTemperatureForEveryRecord) {
  // Only the line number is left; the five coefficient fields are blank and read as 0.
  const std::string upperZeros2 = std::string(75, ' ') + "    2";
  struct Case {
    const char* what;
    const char* bounds;  // columns 46-73
    double common;
    bool lowerZeros;  // the lower interval's seven fields blank
    bool upperZeros;  // the upper interval's
    double lowerLow, lowerHigh, upperLow, upperHigh;
  };
  // Two ranges come out even for a fit of one range. The joint then moves to a bound and one range
  // has no width: with 200 to 933.61 and a common temperature of 1000, the upper range is 933.61
  // to 933.61 but keeps its coefficients.
  const Case cases[] = {
      {"inside the bounds", "   200.000  3500.000 16.0430", 1000, false, false,
       200, 1000, 1000, 3500},
      {"near room temperature: the upper low bound is 270 K",
       "   200.000  3500.000 16.0430", 300, false, false, 200, 300, 270, 3500},
      {"above the high bound: one range, at the top", "   200.000   933.610 16.0430",
       1000, false, false, 200, 933.61, 933.61, 933.61},
      {"at the high bound", "   200.000  1000.000 16.0430", 1000, false, true,
       200, 1000, 1000, 1000},
      {"below the low bound, the lower half of zeros: at the foot",
       "   933.610  6000.000 16.0430", 500, true, false, 933.61, 933.61,
       933.61, 6000},
      {"the default bounds for blank fields", "                    16.0430",
       1000, false, false, 300, 1000, 1000, 5000},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string first = overlay(line1, 46, c.bounds);
    std::string second = line2;
    std::string third = line3;
    std::string fourth = line4;
    if (c.upperZeros) {
      second = upperZeros2;
      // Columns 1-30 are the upper b1 and b2. The lower a1 to a3 after them must survive.
      third.replace(0, 30, std::string(30, ' '));
    }
    if (c.lowerZeros) {
      third.replace(30, 45, std::string(45, ' '));
      fourth.replace(0, 60, std::string(60, ' '));
    }
    ReadOptions options;
    options.commonTemperature = c.common;
    SpeciesRecord record;
    ASSERT_EQ(decodeOldFormRecord(record, Lines{first, second, third, fourth},
                                  defaultBounds, options),
              0);
    ASSERT_EQ(record.ranges.size(), 2u);
    EXPECT_EQ(record.ranges[0].tLow, c.lowerLow);
    EXPECT_EQ(record.ranges[0].tHigh, c.lowerHigh);
    EXPECT_EQ(record.ranges[1].tLow, c.upperLow);
    EXPECT_EQ(record.ranges[1].tHigh, c.upperHigh);
    // The first coefficients show that blanking one interval left the other alone, and that an
    // interval without width is not emptied.
    EXPECT_EQ(record.ranges[0].coefficients[0], c.lowerZeros ? 0.0 : 3.5);
    EXPECT_EQ(record.ranges[1].coefficients[0], c.upperZeros ? 0.0 : 3.0);
  }

  // Where the columns hold that temperature, the record reads as without
  // the option, H(298.15)-H(0) and the heat of formation with it.
  SpeciesRecord asWritten;
  ASSERT_EQ(decodeOldFormRecord(asWritten, Lines{line1, line2, line3, line4},
                                defaultBounds),
            0);
  ReadOptions options;
  options.commonTemperature = 1000.0;
  SpeciesRecord given;
  // The eight characters cover columns 66-73 exactly, so 1000 can reach the record only through
  // the options.
  ASSERT_EQ(decodeOldFormRecord(
                given,
                Lines{overlay(line1, 66, "16.0430 "), line2, line3, line4},
                defaultBounds, options),
            0);
  for (std::size_t i = 0; i < 2; ++i) {
    EXPECT_EQ(given.ranges[i].tLow, asWritten.ranges[i].tLow);
    EXPECT_EQ(given.ranges[i].tHigh, asWritten.ranges[i].tHigh);
    EXPECT_EQ(given.ranges[i].h298MinusH0, asWritten.ranges[i].h298MinusH0);
    EXPECT_EQ(given.ranges[i].coefficients, asWritten.ranges[i].coefficients);
  }
  EXPECT_EQ(given.heatOfFormation298, asWritten.heatOfFormation298);
}

TEST(DecodeOldFormRecord, HeatOfFormationComesFromTheFirstCoveringRange) {
  // Both intervals cover 298.15 K (200-300 and 270-3500): the lower wins.
  SpeciesRecord both;
  ASSERT_EQ(decodeOldFormRecord(both,
                                Lines{overlay(line1, 46, "   200.000  3500.000 300.000"),
                                 line2, line3, line4},
                                defaultBounds),
            0);
  EXPECT_NEAR(both.heatOfFormation298, 2478.9570295567 * lowerHOverRT298(),
              1e-9);
  // H(298.15)-H(0) is set in each range that covers 298.15 K; only the heat of formation is taken
  // from the first one.
  EXPECT_NE(both.ranges[1].h298MinusH0, 0.0);

  // Neither interval reaches down to 298.15 K.
  SpeciesRecord neither;
  ASSERT_EQ(decodeOldFormRecord(neither,
                                Lines{overlay(line1, 46, "   400.000  3500.0001000.000"),
                                 line2, line3, line4},
                                defaultBounds),
            0);
  // With 400-1000 and 1000-3500, nothing is extrapolated down to 298.15 K and the values stay 0.
  EXPECT_EQ(neither.heatOfFormation298, 0.0);
  EXPECT_EQ(neither.ranges[0].h298MinusH0, 0.0);
  EXPECT_EQ(neither.ranges[1].h298MinusH0, 0.0);
}

TEST(DecodeOldFormRecord, CoefficientFieldsAlignedAnywhereOrWithBlanks) {
  // Upper a1 right-aligned, a2 left-aligned, a3 with a blank for the
  // exponent sign, a4 with a D exponent, a5 blank.
  const std::string written =
      "        3.0E+002.0E-03        -1.00000000E 06 2.00000000D-10                   2";
  SpeciesRecord record;
  ASSERT_EQ(decodeOldFormRecord(record, Lines{line1, written, line3, line4},
                                defaultBounds),
            0);
  const TemperatureRange& upper = record.ranges[1];
  EXPECT_DOUBLE_EQ(upper.coefficients[0], 3.0);
  EXPECT_DOUBLE_EQ(upper.coefficients[1], 2.0e-3);
  // The blank after E counts as a plus sign, so this is -1e6, while the baseline field holds
  // -1e-6.
  EXPECT_DOUBLE_EQ(upper.coefficients[2], -1.0e6);
  EXPECT_DOUBLE_EQ(upper.coefficients[3], 2.0e-10);
  EXPECT_EQ(upper.coefficients[4], 0.0);
}

TEST(DecodeOldFormRecord, ShortLinesReadAsIfPaddedWithBlanks) {
  // Line 1 ends after the high temperature: the common bound is missing, so
  // both intervals take the default common bound, and the high temperature
  // stays the upper interval's high bound.
  {
    SpeciesRecord record;
    ASSERT_EQ(decodeOldFormRecord(
                  record,
                  Lines{"CH4               L 8/88C   1H   4    0    0G   200.000  3500.000",
                   line2, line3, line4},
                  defaultBounds),
              0);
    EXPECT_EQ(record.ranges[0].tLow, 200.0);
    EXPECT_EQ(record.ranges[0].tHigh, 1200.0);
    EXPECT_EQ(record.ranges[1].tLow, 1200.0);
    EXPECT_EQ(record.ranges[1].tHigh, 3500.0);
    EXPECT_EQ(compositionOf(record), (std::map<int, int>{{1, 4}, {6, 1}}));
  }
  // A bare name: everything else is blank.
  {
    SpeciesRecord record;
    ASSERT_EQ(decodeOldFormRecord(record, Lines{"CH4", line2, line3, line4},
                                  defaultBounds),
              0);
    EXPECT_EQ(record.name, "CH4");
    EXPECT_EQ(record.remark, "");
    EXPECT_TRUE(record.composition.empty());
    // The default low bound stays 300, since the move to 270 applies to a bound that is written in
    // the line.
    EXPECT_EQ(record.ranges[0].tLow, 300.0);
    EXPECT_EQ(record.ranges[1].tHigh, 5000.0);
    EXPECT_DOUBLE_EQ(record.ranges[1].coefficients[0], 3.0);
  }
  // Line 3 ends after the lower a2: a3 is blank and line 4 still holds a4
  // onwards.
  {
    // The text ends at column 60, after four fields of 15 columns.
    const std::string shortThird =
        "-9.00000000E+02 5.00000000E+00 3.50000000E+00 1.00000000E-03";
    SpeciesRecord record;
    ASSERT_EQ(decodeOldFormRecord(record, Lines{line1, line2, shortThird, line4},
                                  defaultBounds),
              0);
    const TemperatureRange& lower = record.ranges[0];
    EXPECT_DOUBLE_EQ(lower.coefficients[1], 1.0e-3);
    EXPECT_EQ(lower.coefficients[2], 0.0);
    EXPECT_DOUBLE_EQ(lower.coefficients[3], -3.0e-9);
    EXPECT_DOUBLE_EQ(lower.coefficients[4], 1.0e-12);
    EXPECT_DOUBLE_EQ(lower.enthalpyConstant, -1000.0);
    EXPECT_DOUBLE_EQ(lower.entropyConstant, 4.0);
    EXPECT_DOUBLE_EQ(record.ranges[1].entropyConstant, 5.0);
  }
}

TEST(DecodeOldFormRecord, MissingLinesAndBoundsReadAsBlank) {
  SpeciesRecord record;
  // Without lines the name is blank, which gives the same -1 as a blank name column.
  EXPECT_EQ(decodeOldFormRecord(record, Lines{}, defaultBounds), -1);

  // With no default bounds to fall back on, a missing bound reads as 0; a name alone is still
  // enough for success.
  ASSERT_EQ(decodeOldFormRecord(record, Lines{"X"}, {}), 0);
  ASSERT_EQ(record.ranges.size(), 2u);
  EXPECT_EQ(record.ranges[0].tLow, 0.0);
  EXPECT_EQ(record.ranges[1].coefficients[0], 0.0);
  EXPECT_EQ(record.heatOfFormation298, 0.0);

  // Text past column 80 is never read.
  ASSERT_EQ(decodeOldFormRecord(record,
                                Lines{line1 + " 9.9E+99", line2 + "junk", line3,
                                 line4 + std::string(200, '7')},
                                defaultBounds),
            0);
  EXPECT_DOUBLE_EQ(record.ranges[0].entropyConstant, 4.0);
}

TEST(BuildOldFormRange, ShortTextsReadAsBlank) {
  TemperatureRange range;
  // The temperature text ends after the low bound, so 900 is used for the high one. The low bound
  // is present, so 250 is not used, and 300 moves to 270 as in a full record.
  buildOldFormRange(range, "   300.000", " 1.5", 250.0, 900.0);
  // The term count stays 5 although four of the coefficients are blank.
  EXPECT_EQ(range.termCount, 5);
  EXPECT_EQ(range.tLow, 270.0);
  EXPECT_EQ(range.tHigh, 900.0);
  EXPECT_DOUBLE_EQ(range.coefficients[0], 1.5);
  EXPECT_EQ(range.coefficients[1], 0.0);
  EXPECT_EQ(range.entropyConstant, 0.0);
  // 270-900 covers 298.15 K: R * 298.15 * a1.
  EXPECT_NEAR(range.h298MinusH0, 8.314462618 * 298.15 * 1.5, 1e-9);
}

TEST(FillNumberBlanks, FillsOnlyBlanksInsideTheNumber) {
  // What an inner blank becomes differs with its place: after the E it turns into a plus sign, in
  // the third column of " 1 5" into the point, and in the second column of "1 2" into a zero.
  // Blanks before and after the number stay, and so does a field of blanks.
  const std::pair<std::string_view, std::string_view> cases[] = {
      {" 1.50000000E 03", " 1.50000000E+03"},
      {"-1.50000000E 03", "-1.50000000E+03"},
      {"        1.5E+03", "        1.5E+03"},
      {"1.5E+03        ", "1.5E+03        "},
      {" 1 5", " 1.5"},
      {"1 2", "102"},
      {"               ", "               "},
      {"", ""},
  };
  for (const auto& [field, filled] : cases) {
    SCOPED_TRACE(field);
    EXPECT_EQ(fillNumberBlanks(field), filled);
  }
}

// The fast path lets through only fields the repair leaves as they are:
// fields of the coefficient width made of the characters of numbers and
// blanks, blanks at every position, and the common shapes.
TEST(FillNumberBlanks, FieldsLetThroughNeedNoRepair) {
  const std::string_view shapes[] = {
      " 2.56942078E+00", "-8.59741137E-05", " 1.50000000E 03",
      "1.5E+03        ", "        1.5E+03", "               ", "", " ", "1",
      "12", "1 ", " 1"};
  std::size_t letThrough = 0;
  for (const std::string_view field : shapes) {
    // The promise runs one way: a field that is held back may still need no repair, so it is
    // skipped and not counted as an error.
    if (!needsNoBlankRepair(field)) continue;
    ++letThrough;
    EXPECT_EQ(fillNumberBlanks(field), field);
  }
  // At least half of the twelve shapes must pass, or a check that held back everything would
  // satisfy the loop above.
  EXPECT_GE(letThrough, 6u);
  // The fixed seed gives the same fields on each run, so a failure can be repeated.
  std::mt19937 random(15);
  const char alphabet[] = " 0123456789.E+-";
  for (int n = 0; n < 100000; ++n) {
    // Lengths run from 0 to 16, one more than the coefficient width of 15.
    std::string field(random() % 17, ' ');
    for (char& c : field) {
      // A third of the characters are blanks outright, and the alphabet adds a few more, about 38
      // percent in all. Subtracting 1 from sizeof keeps the closing null character out of the
      // fields.
      c = random() % 3 == 0 ? ' ' : alphabet[random() % (sizeof alphabet - 1)];
    }
    if (needsNoBlankRepair(field)) {
      // The quotes in the message make blanks at either end of a failing field visible.
      ASSERT_EQ(fillNumberBlanks(field), field) << '"' << field << '"';
    }
  }
}

}  // namespace
}  // namespace varnel
