/*
 * Checks decoding one record that is already split into lines: a name line, a line of general
 * data, then three lines per temperature interval. decodeNewFormRecord handles the list of lines
 * and supplies default bounds by interval position, and decodeNewFormInterval handles the three
 * lines of one interval; both return 0 or -1. Fields are cut by column, so neighbours may touch
 * without a blank. Missing fields read as empty or zero and do not fail the record; a blank name
 * and a term count above eight do. Two tests go on to evaluateThermo to see the effect of the
 * decoded terms.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "readers/new_form_record.h"
#include "test_support.h"
#include "thermo/species_record.h"

namespace varnel {
namespace {

using Pairs = std::vector<std::pair<std::int32_t, std::int32_t>>;

// Copies the composition in its own order, ascending by atomic number, so expected lists must be
// written in that order whatever the order of the fields in the line.
Pairs pairsOf(const Composition& composition) {
  return Pairs(composition.begin(), composition.end());
}

// Four bounds delimit three intervals: 200-1000, 1000-6000 and 6000-20000 K.
const std::vector<double> standardBounds = {200.0, 1000.0, 6000.0, 20000.0};

// Column ruler for the fixtures below:
//          1         2         3         4         5         6         7         8
// 12345678901234567890123456789012345678901234567890123456789012345678901234567890

// One record with every field filled and eight terms, so that each value
// lands in its own slot.
const std::vector<std::string> fullRecord = {
    "CH4            Methane. Test remark.   ",
    " 1 g 8/99 C   1.00H   4.00    0.00    0.00    0.00 2   16.0424600     -74600.000",
    "    300.000   1000.0008 -2.0 -1.0  0.0  1.0  2.0  3.0  4.0  0.5        10016.202",
    " 1.000000000D+00 2.000000000D+00 3.000000000D+00 4.000000000D+00 5.000000000D+00",
    " 6.000000000D+00 7.000000000D+00 8.000000000D+00 9.000000000D+01 1.000000000D+01",
};

// The coefficients are 1 to 8 in sequence, so a shifted or swapped field shows up as a wrong
// value. Carbon comes before hydrogen in the line but after it in the result, since the result is
// ordered by atomic number.
TEST(NewFormRecord, DecodesEveryField) {
  SpeciesRecord record;
  ASSERT_EQ(decodeNewFormRecord(record, fullRecord, standardBounds), 0);
  EXPECT_EQ(record.name, "CH4");
  EXPECT_EQ(record.remark, "Methane. Test remark.");
  EXPECT_EQ(record.referenceCode, "g 8/99");
  EXPECT_EQ(pairsOf(record.composition), (Pairs{{1, 4}, {6, 1}}));
  EXPECT_EQ(record.phase, 2);
  EXPECT_DOUBLE_EQ(record.molecularWeight, 16.04246);
  EXPECT_DOUBLE_EQ(record.heatOfFormation298, -74600.0);

  ASSERT_EQ(record.ranges.size(), 1u);
  const TemperatureRange& range = record.ranges[0];
  // The text 1000.0008 holds two fields: the upper bound 1000.000 ends in column 22 and the term
  // count 8 stands in column 23. Eight is the largest count that is accepted.
  EXPECT_EQ(range.termCount, 8);
  EXPECT_DOUBLE_EQ(range.tLow, 300.0);
  EXPECT_DOUBLE_EQ(range.tHigh, 1000.0);
  EXPECT_DOUBLE_EQ(range.h298MinusH0, 10016.202);
  const double exponents[] = {-2.0, -1.0, 0.0, 1.0, 2.0, 3.0, 4.0, 0.5};
  for (int i = 0; i < 8; ++i) {
    EXPECT_DOUBLE_EQ(range.exponents[i], exponents[i]) << "exponent " << i;
    EXPECT_DOUBLE_EQ(range.coefficients[i], i + 1.0) << "coefficient " << i;
  }
  // The two constants have fixed places, columns 49-64 and 65-80 of the last line, behind the
  // slots for coefficients six to eight. 9.0D+01 reads as 90 and 1.0D+01 as 10.
  EXPECT_DOUBLE_EQ(range.enthalpyConstant, 90.0);
  EXPECT_DOUBLE_EQ(range.entropyConstant, 10.0);
}

// The remark begins in column 16 even when a word runs across the boundary: of the 18 letters, 15
// go to the name and PQR opens the remark.
TEST(NewFormRecord, NameIsCutAfterColumnFifteen) {
  SpeciesRecord record;
  std::vector<std::string> lines = fullRecord;
  lines[0] = "ABCDEFGHIJKLMNOPQR rest of the remark  ";
  ASSERT_EQ(decodeNewFormRecord(record, lines, standardBounds), 0);
  EXPECT_EQ(record.name, "ABCDEFGHIJKLMNO");
  EXPECT_EQ(record.remark, "PQR rest of the remark");

  // Letter case is kept; blanks around the name are not.
  lines[0] = "   Ar";
  // The same record is decoded into again. The new line ends before column 16, so the earlier
  // remark must be replaced by an empty one.
  ASSERT_EQ(decodeNewFormRecord(record, lines, standardBounds), 0);
  EXPECT_EQ(record.name, "Ar");
  EXPECT_EQ(record.remark, "");
}

TEST(NewFormRecord, BlankNameFailsWithEmptyName) {
  SpeciesRecord record;
  // Fills the record first, so that the checks after the failed decode show that old intervals and
  // composition are removed, not just left unset.
  ASSERT_EQ(decodeNewFormRecord(record, fullRecord, standardBounds), 0);
  std::vector<std::string> lines = fullRecord;
  lines[0] = "               remark only";
  EXPECT_EQ(decodeNewFormRecord(record, lines, standardBounds), -1);
  EXPECT_EQ(record.name, "");
  EXPECT_TRUE(record.ranges.empty());
  EXPECT_TRUE(record.composition.empty());

  // A list without lines is treated like a blank name.
  EXPECT_EQ(decodeNewFormRecord(record, {}, standardBounds), -1);
  EXPECT_EQ(record.name, "");
}

// A field that cannot be used is passed over and the record still decodes with result 0. The count
// is truncated to a whole number and must then be at least 1 and fit a signed 32-bit integer:
// 2.1E09 is below the limit of 2147483647, 2.2E09 is above it.
TEST(NewFormRecord, ElementFields) {
  struct Case {
    const char* field;  // columns 11-18: symbol in 2 columns, count in 6
    Pairs expected;
  };
  const Case cases[] = {
      {"C   2.00", {{6, 2}}},
      {"C   2.99", {{6, 2}}},        // fraction dropped
      {"C   1.00", {{6, 1}}},
      {"C   0.50", {}},              // below one
      {"C  -1.00", {}},              // negative
      {"C   0.00", {}},
      {"C 2.1E09", {{6, 2100000000}}},
      {"C 2.2E09", {}},              // beyond 32 bits
      {"C 9.9E99", {}},
      {"cl  1.00", {{17, 1}}},       // any letter case
      {"Cl  1.00", {{17, 1}}},
      {" H  3.00", {{1, 3}}},        // symbol in the second column
      {"XX  1.00", {}},              // not in the table
      {"E   1.00", {}},
      {"        ", {}},
  };
  for (const Case& c : cases) {
    // A count of 0 intervals makes these two lines a complete record. The prefix is 10 columns
    // long, which puts the tested field in columns 11-18.
    std::vector<std::string> lines = {
        "X",
        std::string(" 0 g 8/99 ") + c.field +
            "    0.00    0.00    0.00    0.00 0   16.0424600     -74600.000"};
    SpeciesRecord record;
    ASSERT_EQ(decodeNewFormRecord(record, lines, standardBounds), 0);
    EXPECT_EQ(pairsOf(record.composition), c.expected) << c.field;
  }

  // Five fields, one element twice: the first count stays.
  SpeciesRecord record;
  // The fields are 8 columns wide and follow each other without a gap. Oxygen appears as 2.00 and
  // later as 3.00, and the result keeps 2.
  const std::vector<std::string> lines = {
      "X",
      " 0 g 8/99 O   2.00N   1.00O   3.00AR  1.00BR  5.00 0   16.0424600     -74600.000"};
  ASSERT_EQ(decodeNewFormRecord(record, lines, standardBounds), 0);
  EXPECT_EQ(pairsOf(record.composition),
            (Pairs{{7, 1}, {8, 2}, {18, 1}, {35, 5}}));
}

// The interval lines are still in the list, but the count alone decides whether they are decoded.
TEST(NewFormRecord, NoIntervalsForCountZeroBlankOrNegative) {
  for (const char* count : {" 0", "  ", "-1", "-9"}) {
    std::vector<std::string> lines = fullRecord;
    // Replaces exactly the two columns of the count, so the phase and the other fields stay in
    // their columns.
    lines[1].replace(0, 2, count);
    SpeciesRecord record;
    ASSERT_EQ(decodeNewFormRecord(record, lines, standardBounds), 0) << count;
    EXPECT_TRUE(record.ranges.empty()) << count;
    EXPECT_EQ(record.phase, 2) << count;  // the rest of the line is read
    double h = 0, s = 0, cp = 0;
    // With no interval to evaluate, evaluateThermo reports failure even though the decode
    // succeeded.
    EXPECT_EQ(evaluateThermo(record, 500.0, h, s, cp), -1);
  }
}

// Interval k takes bounds k and k+1 as defaults, but just the first four entries of the list are
// used. Interval 3 therefore starts at 400 and has 0 as its upper bound, and later intervals get 0
// for both.
TEST(NewFormRecord, DefaultBoundsByIntervalPosition) {
  // Six intervals whose temperature fields are blank; one term each.
  const std::string blankTemperatures = std::string(22, ' ') + "1  0.0";
  const std::string c1 = " 1.000000000D+00";
  std::vector<std::string> lines = {"X", " 6"};
  for (int k = 0; k < 6; ++k) {
    lines.push_back(blankTemperatures);
    lines.push_back(c1);
    // An empty line is fine here because the decoder takes lines by position; skipping blank lines
    // happens earlier, when the text is read.
    lines.push_back("");
  }
  SpeciesRecord record;
  ASSERT_EQ(decodeNewFormRecord(record, lines, {100.0, 200.0, 300.0, 400.0}),
            0);
  const std::pair<double, double> expected[] = {
      {100, 200}, {200, 300}, {300, 400}, {400, 0}, {0, 0}, {0, 0}};
  ASSERT_EQ(record.ranges.size(), 6u);
  for (int k = 0; k < 6; ++k) {
    EXPECT_EQ(record.ranges[k].tLow, expected[k].first) << "interval " << k;
    EXPECT_EQ(record.ranges[k].tHigh, expected[k].second) << "interval " << k;
  }

  // Interval 3 has no default upper bound even where the list goes on.
  ASSERT_EQ(decodeNewFormRecord(record, lines,
                                {100.0, 200.0, 300.0, 400.0, 500.0, 600.0}),
            0);
  EXPECT_EQ(record.ranges[3].tHigh, 0.0);
  EXPECT_EQ(record.ranges[4].tLow, 0.0);
  EXPECT_EQ(record.ranges[4].tHigh, 0.0);

  // Entries the bounds list lacks count as 0.
  ASSERT_EQ(decodeNewFormRecord(record, lines, {100.0}), 0);
  // A short bounds list does not reduce the number of intervals; the count in the second line
  // still gives six.
  ASSERT_EQ(record.ranges.size(), 6u);
  EXPECT_EQ(record.ranges[0].tLow, 100.0);
  EXPECT_EQ(record.ranges[0].tHigh, 0.0);
  EXPECT_EQ(record.ranges[1].tLow, 0.0);
  ASSERT_EQ(decodeNewFormRecord(record, lines, {}), 0);
  EXPECT_EQ(record.ranges[0].tLow, 0.0);
}

// A temperature is replaced by its default when it is blank, zero, negative or as tiny as 1.0e-11.
// The two bounds are judged separately, so one line can keep its lower bound of 300 and take 60
// for the upper.
TEST(NewFormRecord, MissingTemperaturesTakeTheDefault) {
  struct Case {
    const char* tLine;
    double low;
    double high;
  };
  // Defaults here: 50 and 60.
  const Case cases[] = {
      {"    300.000   1000.0000", 300.0, 1000.0},
      {"                      0", 50.0, 60.0},
      {"      0.000      0.0000", 50.0, 60.0},
      {"   -300.000  -1000.0000", 50.0, 60.0},
      {"    1.0e-11   1000.0000", 50.0, 1000.0},
      {"    300.000", 300.0, 60.0},  // line ends before the upper bound
      {"", 50.0, 60.0},
  };
  for (const Case& c : cases) {
    TemperatureRange range;
    // Empty coefficient lines are accepted, and the term count is 0 in these cases, whether
    // written in column 23 or missing with the rest of the line.
    ASSERT_EQ(decodeNewFormInterval(range, c.tLine, "", "", 50.0, 60.0), 0)
        << c.tLine;
    EXPECT_EQ(range.tLow, c.low) << c.tLine;
    EXPECT_EQ(range.tHigh, c.high) << c.tLine;
    EXPECT_EQ(range.termCount, 0) << c.tLine;
  }
}

// Negative numbers fill their 16 columns and touch the field before, as in D+04-2.922285939, so
// splitting at blanks would not work. The blank columns 33-48 of the last line are the unused
// eighth coefficient.
TEST(NewFormRecord, DAndEExponentsReadAlike) {
  const std::string tLine =
      "    200.000   1000.0007 -2.0 -1.0  0.0  1.0  2.0  3.0  4.0  0.0         8671.104";
  TemperatureRange withD;
  TemperatureRange withE;
  ASSERT_EQ(decodeNewFormInterval(
                withD, tLine,
                " 1.489045326D+04-2.922285939D+02 5.724527170D+00-8.176235030D-03 1.456903469D-05",
                "-1.087746302D-08 3.027941827D-12                -1.303131878D+04-7.859241350D+00",
                0, 0),
            0);
  ASSERT_EQ(decodeNewFormInterval(
                withE, tLine,
                " 1.489045326E+04-2.922285939E+02 5.724527170E+00-8.176235030E-03 1.456903469E-05",
                "-1.087746302e-08 3.027941827e-12                -1.303131878E+04-7.859241350E+00",
                0, 0),
            0);
  EXPECT_EQ(withD.termCount, 7);
  for (int i = 0; i < 7; ++i) {
    // Exact comparison is intended: both spellings must give the same double. The checks against
    // literals below also catch an error that the two readings share.
    EXPECT_EQ(withD.coefficients[i], withE.coefficients[i]) << i;
  }
  EXPECT_EQ(withD.coefficients[0], 1.489045326e4);
  EXPECT_EQ(withD.coefficients[6], 3.027941827e-12);
  EXPECT_EQ(withD.enthalpyConstant, -1.303131878e4);
  EXPECT_EQ(withE.enthalpyConstant, -1.303131878e4);
  EXPECT_EQ(withD.entropyConstant, -7.859241350);
  EXPECT_EQ(withE.entropyConstant, -7.859241350);
  EXPECT_EQ(withD.h298MinusH0, 8671.104);
}

TEST(NewFormRecord, ThreeTermsEvaluateThreeOfFiveCoefficients) {
  // Exponents 0, 1 and 2; C1 holds five coefficients, of which only the
  // first three are terms. C2 has no coefficient fields, only b1 and b2.
  SpeciesRecord record;
  // Coefficients past the third are large enough to be noticed if they were evaluated: the fourth
  // alone would add 7 * 500^3 = 8.75e8 to Cp/R at 500 K, where 9.5 is expected.
  const std::vector<std::string> lines = {
      "X",
      " 1",
      "    100.000   1000.0003  0.0  1.0  2.0  3.0  4.0",
      " 2.000000000D+00 1.000000000D-02 1.000000000D-05 7.000000000D+00 9.000000000D+00",
      " 5.000000000D+00 5.000000000D+00 5.000000000D+00 1.000000000D+03 4.000000000D+00",
  };
  ASSERT_EQ(decodeNewFormRecord(record, lines, standardBounds), 0);
  ASSERT_EQ(record.ranges.size(), 1u);
  const TemperatureRange& range = record.ranges[0];
  EXPECT_EQ(range.termCount, 3);
  EXPECT_EQ(range.coefficients[3], 7.0);  // read though not a term
  EXPECT_EQ(range.coefficients[4], 9.0);

  // At 500 K: Cp/R = 2 + 0.01*500 + 1e-5*500^2 = 2 + 5 + 2.5 = 9.5;
  // H/RT = 2 + 5/2 + 2.5/3 + 1000/500 = 7.3333...;
  // S/R = 2 ln 500 + 5 + 2.5/2 + 4 = 2 ln 500 + 10.25.
  double h = 0, s = 0, cp = 0;
  // A term c T^e adds c T^e/(e+1) to H/RT and c T^e/e to S/R, except that exponent 0 gives c ln T
  // in the entropy. The enthalpy constant is divided by T and the entropy constant is added as it
  // is.
  ASSERT_EQ(evaluateThermo(record, 500.0, h, s, cp), 0);
  EXPECT_NEAR(cp, 9.5, 1e-12);
  EXPECT_NEAR(h, 2.0 + 2.5 + 2.5 / 3.0 + 2.0, 1e-12);
  EXPECT_NEAR(s, 2.0 * std::log(500.0) + 10.25, 1e-12);
}

TEST(NewFormRecord, TermCountNineCannotBeStored) {
  TemperatureRange range;
  // A count set beforehand shows that the failed decode resets it to 0, so no earlier count
  // survives beside a failure.
  range.termCount = 5;
  EXPECT_EQ(decodeNewFormInterval(
                range,
                "    200.000   1000.0009 -2.0 -1.0  0.0  1.0  2.0  3.0  4.0  0.0         8671.104",
                fullRecord[3], fullRecord[4], 0, 0),
            -1);
  EXPECT_EQ(range.termCount, 0);

  // In the second interval of a record: the record fails, name kept.
  std::vector<std::string> lines = fullRecord;
  lines[1].replace(0, 2, " 2");
  lines.push_back(fullRecord[2]);
  // Index 22 is column 23, the term count. The first interval stays valid, so the failure comes
  // from the second one.
  lines.back()[22] = '9';
  lines.push_back(fullRecord[3]);
  lines.push_back(fullRecord[4]);
  SpeciesRecord record;
  EXPECT_EQ(decodeNewFormRecord(record, lines, standardBounds), -1);
  // The result -1 is shared with a blank name, and the name tells the two apart: it is kept here
  // and empty there.
  EXPECT_EQ(record.name, "CH4");
}

TEST(NewFormRecord, ShortLinesReadMissingFieldsAsEmpty) {
  SpeciesRecord record;
  // Values from an earlier use must not survive where the new lines lack the field: the phase has
  // to become 0 and the remark empty.
  record.phase = 7;
  record.remark = "left over";
  const std::vector<std::string> lines = {
      "N2",
      " 1 g 8/99 N   2.0",  // count cut to "2.0"
      "    300.000   1000.0002  0.0  1.0",
      " 3.500000000D+00 1.0",
      "",
  };
  ASSERT_EQ(decodeNewFormRecord(record, lines, standardBounds), 0);
  EXPECT_EQ(record.name, "N2");
  EXPECT_EQ(record.remark, "");
  EXPECT_EQ(pairsOf(record.composition), (Pairs{{7, 2}}));
  EXPECT_EQ(record.phase, 0);
  EXPECT_EQ(record.molecularWeight, 0.0);
  ASSERT_EQ(record.ranges.size(), 1u);
  const TemperatureRange& range = record.ranges[0];
  EXPECT_EQ(range.termCount, 2);
  EXPECT_EQ(range.exponents[1], 1.0);
  EXPECT_EQ(range.h298MinusH0, 0.0);
  // A field cut short by the end of the line is read from what is there, so 1.0 is the second
  // coefficient; the ones after it are 0.
  EXPECT_EQ(range.coefficients[0], 3.5);
  EXPECT_EQ(range.coefficients[1], 1.0);
  EXPECT_EQ(range.coefficients[2], 0.0);
  EXPECT_EQ(range.enthalpyConstant, 0.0);

  // Interval groups the list does not hold are not decoded.
  std::vector<std::string> truncated = lines;
  // The line announces 99 intervals but the list holds the lines of one, so one is decoded and the
  // result is still 0.
  truncated[1].replace(0, 2, "99");
  ASSERT_EQ(decodeNewFormRecord(record, truncated, standardBounds), 0);
  EXPECT_EQ(record.ranges.size(), 1u);
  // Leaves two of the interval's three lines. An incomplete group is dropped whole, not decoded
  // with an empty last line.
  truncated.resize(4);
  ASSERT_EQ(decodeNewFormRecord(record, truncated, standardBounds), 0);
  EXPECT_TRUE(record.ranges.empty());
}

}  // namespace
}  // namespace varnel
