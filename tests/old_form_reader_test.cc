/*
 * Tests the reading of the older, column-based thermo format, from framing to numbers. Fixtures
 * are built as strings: a header, a default temperature line and four-line records from record().
 * Most tests pass such text to readOldFormText and inspect the ThermoDatabase it fills; the load
 * tests write it to a temporary folder and also check the return value and the line printed to
 * cout. The last group reads real data files and is skipped when the shared folder is absent.
 */
#include "readers/thermo_reader.h"

#include "app/run.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "database_support.h"
#include "test_support.h"

namespace varnel {
namespace {

using testing::CoutCapture;
using testing::readOldFormText;
using testing::TemporaryFolder;
using testing::sharedDir;
using testing::writeFile;

// Three numbers of ten columns each. The low bound, 300, differs from the 200 that record() writes
// by default, so a decoded bound shows which line it came from.
const std::string defaultLine = "   300.000  1000.000  5000.000\n";

// Lines 2 to 4 of every fixture record; the lower interval's a1 is 3.5.
const std::string recordTail =
    " 3.00000000E+00 2.00000000E-03-1.00000000E-06 2.00000000E-10-1.00000000E-14    2\n"
    "-9.00000000E+02 5.00000000E+00 3.50000000E+00 1.00000000E-03 2.00000000E-06    3\n"
    "-3.00000000E-09 1.00000000E-12-1.00000000E+03 4.00000000E+00                   4\n";

// A four-line record whose name (at most 18 characters) fills columns 1-18
// and whose lower interval starts at lowText (columns 46-55).
std::string record(std::string_view name,
                   std::string_view lowText = "   200.000") {
  std::string first =
      "                  L 8/88C   1H   4    0    0G   200.000  3500.0001000.000      1\n";
  // Both replacements overwrite as many characters as they insert, so no later column moves. A
  // name over 18 characters would run into the date "L 8/88" in columns 19-24.
  first.replace(0, name.size(), name);
  first.replace(45, lowText.size(), lowText);
  return first + recordTail;
}

// The names come in the order the database iterates them, not in the order of the input: CH4 read
// before AR is still expected as AR, CH4.
std::vector<std::string> namesOf(const ThermoDatabase& database) {
  std::vector<std::string> names;
  for (const auto& [name, stored] : database.species) names.emplace_back(name);
  return names;
}

TEST(ReadOldForm, FramesRecordsBetweenHeaderAndEnd) {
  struct Case {
    const char* label;
    std::string text;
    StatusCode result;
    std::vector<std::string> names;
  };
  const Case cases[] = {
      {"preamble, lower-case header with a word, end line",
       "some preamble\nthermo all\n" + defaultLine + record("CH4") +
           record("AR") + "END\n" + record("NOTREAD"),
       StatusCode::ok,
       {"AR", "CH4"}},
      {"a blank before THERMO is no header; the search goes on",
       " THERMO\n" + defaultLine + "THERMO\n" + defaultLine + record("CH4"),
       StatusCode::ok,
       {"CH4"}},
      {"lower-case end line",
       "THERMO\n" + defaultLine + record("CH4") + "end\n" + record("AR"),
       StatusCode::ok,
       {"CH4"}},
      {"a species named ENDO ends the section",
       "THERMO\n" + defaultLine + record("ENDO") + record("CH4"), StatusCode::ok, {}},
      {"no end line: read to the end of the input",
       "THERMO\n" + defaultLine + record("CH4") + record("AR"),
       StatusCode::ok,
       {"AR", "CH4"}},
      {"comments and blank lines between record lines",
       "THERMO\n" + defaultLine + "CH4" + std::string(77, ' ') +
           "\n! note\n\n" + recordTail.substr(0, 81) + "   \n" +
           recordTail.substr(81, 81) + "  ! x\n" + recordTail.substr(162) +
           "END\n",
       StatusCode::ok,
       {"CH4"}},
      {"the line after the header is the default line, whatever it holds",
       "THERMO\n" + record("AR").substr(0, 81) + record("CH4") + "END\n",
       StatusCode::ok,
       {"CH4"}},
      {"a blank before END makes a nameless record, which is skipped",
       "THERMO\n" + defaultLine + " END\n" + recordTail + record("CH4"),
       StatusCode::ok,
       {"CH4"}},
      {"a blank before END as the last line: the input ends in a record",
       "THERMO\n" + defaultLine + record("CH4") + " END\n",
       StatusCode::endsInsideRecord, {"CH4"}},
      {"the input ends after line 2 of a record",
       "THERMO\n" + defaultLine + record("CH4") + record("AR").substr(0, 162),
       StatusCode::endsInsideRecord,
       {"CH4"}},
      {"no header", defaultLine + record("CH4"), StatusCode::noThermoLine, {}},
      {"nothing after the header", "THERMO\n! only a comment\n",
       StatusCode::noBoundsLine, {}},
      {"empty input", "", StatusCode::noThermoLine, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    ThermoDatabase database;
    EXPECT_EQ(readOldFormText(database, c.text), c.result);
    // Checked after failures too: records completed before the input broke off must still be
    // there.
    EXPECT_EQ(namesOf(database), c.names);
  }
}

TEST(ReadOldForm, RecordLinesAreDecodedWhole) {
  ThermoDatabase database;
  ASSERT_EQ(readOldFormText(database, "THERMO\n" + defaultLine + record("CH4") +
                                   record("N2", "   300.000")),
            StatusCode::ok);
  const SpeciesRecord& ch4 = testing::recordOf(database.species, "CH4");
  ASSERT_EQ(ch4.ranges.size(), 2u);
  EXPECT_EQ(ch4.ranges[0].tLow, 200.0);
  EXPECT_DOUBLE_EQ(ch4.ranges[0].coefficients[0], 3.5);
  EXPECT_DOUBLE_EQ(ch4.ranges[1].entropyConstant, 5.0);
  EXPECT_EQ(ch4.remark, "L 8/88");
  // No field of the record holds this value; it is worked out from the coefficients, as the N2
  // test below checks in numbers.
  EXPECT_NE(ch4.heatOfFormation298, 0.0);
  // The working record is decoded afresh for every record.
  EXPECT_EQ(testing::recordOf(database.species, "N2").ranges[0].tLow, 270.0);
}

TEST(ReadOldForm, DefaultTemperatureLineSetsTheFirstThreeBounds) {
  struct Case {
    std::string line;
    std::vector<double> bounds;
  };
  // Three bounds are taken from the line and the fourth is 20000 whatever follows, so 9999 in a
  // fourth field has no effect. A field that is absent or holds no number gives 0.
  const Case cases[] = {
      {"   300.000  1000.000  5000.000", {300, 1000, 5000, 20000}},
      {"   300.000  1000.000  5000.000  9999.000", {300, 1000, 5000, 20000}},
      {"300", {300, 0, 0, 20000}},
      {"  abc", {0, 0, 0, 20000}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    ThermoDatabase database;
    ASSERT_EQ(readOldFormText(database, "THERMO\n" + c.line + "\nEND\n"),
              StatusCode::ok);
    EXPECT_EQ(database.intervalBounds, c.bounds);
  }
}

// Ten blanks replace the record's own low bound, so 250 can only come from the default line.
TEST(ReadOldForm, MissingBoundsFallBackToTheDefaultLine) {
  ThermoDatabase database;
  ASSERT_EQ(readOldFormText(database, "THERMO\n   250.000  1100.000  4000.000\n" +
                                   record("CH4", "          ")),
            StatusCode::ok);
  const SpeciesRecord& ch4 = testing::recordOf(database.species, "CH4");
  EXPECT_EQ(ch4.ranges[0].tLow, 250.0);
}

TEST(LoadOldForm, PrintsTheNumberOfNewNames) {
  TemporaryFolder folder;
  const std::string path = (folder.path() / "mech.dat").string();
  // The second CH4 starts at 250 K; the first one is kept.
  writeFile(path, "THERMO\n" + defaultLine + record("CH4") +
                      record("CH4", "   250.000") + record("AR") + "END\n");
  ThermoDatabase database;
  {
    CoutCapture out;
    ASSERT_EQ(loadOldForm(database, path), 0);
    // Three records but two names: the count leaves out the repeated CH4.
    EXPECT_EQ(out.text(), "2 thermodata loaded from [" + path + "]\n");
  }
  EXPECT_EQ(testing::recordOf(database.species, "CH4").ranges[0].tLow, 200.0);

  // Loading again adds no new names.
  {
    CoutCapture out;
    ASSERT_EQ(loadOldForm(database, path), 0);
    EXPECT_EQ(out.text(), "0 thermodata loaded from [" + path + "]\n");
  }
}

// A default line with no records and no end line is a success, so the message is still printed,
// with a count of 0.
TEST(LoadOldForm, EmptySectionLoadsNothing) {
  TemporaryFolder folder;
  const std::string path = (folder.path() / "empty.dat").string();
  writeFile(path, "THERMO\n" + defaultLine);
  ThermoDatabase database;
  CoutCapture out;
  EXPECT_EQ(loadOldForm(database, path), 0);
  EXPECT_EQ(out.text(), "0 thermodata loaded from [" + path + "]\n");
}

TEST(LoadOldForm, FailuresPrintNothing) {
  TemporaryFolder folder;
  const std::string truncated = (folder.path() / "cut.dat").string();
  writeFile(truncated, "THERMO\n" + defaultLine + record("CH4") +
                           record("AR").substr(0, 162));
  const std::string headerOnly = (folder.path() / "header.dat").string();
  writeFile(headerOnly, "THERMO\n");
  const std::string paths[] = {
      truncated, headerOnly, (folder.path() / "missing.dat").string(),
      folder.path().string()};
  for (const std::string& path : paths) {
    SCOPED_TRACE(path);
    ThermoDatabase database;
    CoutCapture out;
    EXPECT_EQ(loadOldForm(database, path), -1);
    EXPECT_EQ(out.text(), "");
  }
  // Records before the failure stay stored.
  ThermoDatabase database;
  // loadOldForm reports each failure as -1; readThermoFile tells the reason. The half-read AR must
  // not be stored.
  EXPECT_EQ(readThermoFile(database, truncated, FileForm::oldForm),
            StatusCode::endsInsideRecord);
  EXPECT_EQ(namesOf(database), std::vector<std::string>{"CH4"});
}

TEST(LoadOldForm, CarriageReturnsDoNotMoveColumns) {
  std::string text = "THERMO\n" + defaultLine + record("CH4");
  std::string crlf;
  for (char c : text) {
    if (c == '\n') crlf += '\r';
    crlf += c;
  }
  ThermoDatabase database;
  ASSERT_EQ(readOldFormText(database, crlf), StatusCode::ok);
  EXPECT_DOUBLE_EQ(testing::recordOf(database.species, "CH4").ranges[0].entropyConstant, 4.0);
}

class RealFiles : public ::testing::Test {
 protected:
  void SetUp() override {
    // A skip in SetUp keeps the test body from running, so dataFile is not used with an empty
    // folder path.
    if (sharedDir().empty()) GTEST_SKIP() << "shared data folder not found";
  }
  std::string dataFile(const char* name) const {
    return (sharedDir() / "data" / name).string();
  }
};

TEST_F(RealFiles, Gri30LoadsAllSpecies) {
  ThermoDatabase database;
  ASSERT_EQ(readThermoFile(database, dataFile("gri30-thermo30.dat"),
                           FileForm::oldForm),
            StatusCode::ok);
  EXPECT_EQ(database.speciesCount(), 53u);
  EXPECT_EQ(database.intervalBounds,
            (std::vector<double>{250, 1000, 5000, 20000}));

  // N2, lower interval 250-1000 K, coefficients as printed in the file:
  // a1 3.298677, a2 1.4082404e-3, a3 -3.963222e-6, a4 5.641515e-9,
  // a5 -2.444854e-12, b1 -1020.8999.
  const SpeciesRecord& n2 = testing::recordOf(database.species, "N2");
  ASSERT_EQ(n2.ranges.size(), 2u);
  EXPECT_EQ(n2.ranges[0].tLow, 250.0);
  EXPECT_EQ(n2.ranges[0].tHigh, 1000.0);
  EXPECT_EQ(n2.ranges[1].tHigh, 5000.0);
  EXPECT_EQ(n2.composition.size(), 1u);

  double hOverRT = 0;
  double sOverR = 0;
  double cpOverR = 0;
  ASSERT_EQ(evaluateThermo(n2, 300.0, hOverRT, sOverR, cpOverR), 0);
  // 3.298677 + 0.42247212 - 0.35668998 + 0.152320905 - 0.0198033174
  EXPECT_NEAR(cpOverR, 3.4969767276, 1e-9);

  ASSERT_EQ(evaluateThermo(n2, 298.15, hOverRT, sOverR, cpOverR), 0);
  const double t = 298.15;
  // H/RT = a1 + a2 T/2 + a3 T^2/3 + a4 T^3/4 + a5 T^4/5 + b1/T. The polynomial gives about 3.4247
  // and b1/T about -3.4241, so the result is only about 0.0006. After such cancellation an
  // absolute tolerance fits better than a relative one.
  const double expected = 3.298677 + 1.4082404e-3 * t / 2 -
                          3.963222e-6 * t * t / 3 +
                          5.641515e-9 * t * t * t / 4 -
                          2.444854e-12 * t * t * t * t / 5 - 1020.8999 / t;
  EXPECT_NEAR(hOverRT, expected, 1e-12);
  // The factor is R times 298.15 K in J/mol, which makes the heat of formation about 1.4 J/mol. It
  // also scales the error: 1e-12 in H/RT becomes about 2.5e-9 here, within the 1e-8 allowed.
  EXPECT_NEAR(n2.heatOfFormation298, 2478.9570295567 * expected, 1e-8);
}

TEST_F(RealFiles, LlnlHeptaneLoads) {
  ThermoDatabase database;
  CoutCapture out;
  const std::string path = dataFile("llnl-nc7h16-therm.dat");
  ASSERT_EQ(loadOldForm(database, path), 0);
  // The count is of distinct names, so a repeated species in the file would not raise it.
  EXPECT_EQ(out.text(), "545 thermodata loaded from [" + path + "]\n");
}

}  // namespace
}  // namespace varnel
