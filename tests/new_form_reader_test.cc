/*
 * Checks the reader of new-form thermodynamic data: how it finds its section, splits records by
 * counted lines and stores species in a ThermoDatabase. The tests assemble input from a shared
 * header and a record builder, then alter single characters or lines to reach an edge case. Most
 * feed the text straight to the parser and compare its StatusCode, while the load tests go through
 * a file on disk and also compare what is printed. The last test reads a real database and
 * evaluates one species from it, and is skipped where the shared data folder is absent.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "readers/thermo_reader.h"

#include "app/run.h"
#include "database_support.h"
#include "test_support.h"
#include "thermo/species_record.h"
#include "thermo/thermo_database.h"

namespace varnel {
namespace {

using testing::CoutCapture;
using testing::readNewFormText;
using testing::TemporaryFolder;
using testing::sharedDir;
using testing::writeFile;

// Column ruler for the fixtures below:
//          1         2         3         4         5         6         7         8
// 12345678901234567890123456789012345678901234567890123456789012345678901234567890

const std::string header =
    "THERMO\n"
    "    200.00   1000.00   6000.00  20000.     9/09/04\n";

// A record of one interval, 300-1000 K, with the constant Cp/R given as a
// 16-column field; the name fills columns 1-15.
std::string oneInterval(const std::string& name,
                        const std::string& cp = " 3.500000000D+00") {
  return name + std::string(name.size() < 18 ? 18 - name.size() : 1, ' ') +
         "Test record.\n"
         " 1 g 9/99 C   1.00O   1.00    0.00    0.00    0.00 0   28.0101000    -110535.196\n"
         "    300.000   1000.0007 -2.0 -1.0  0.0  1.0  2.0  3.0  4.0  0.0         8671.104\n"
         " 0.000000000D+00 0.000000000D+00" + cp +
         " 0.000000000D+00 0.000000000D+00\n"
         " 0.000000000D+00 0.000000000D+00                -1.000000000D+03 1.000000000D+00\n";
}

// Index 2 is the term with exponent 0.0 in the fixture, hence the constant part of Cp/R. A record
// without ranges gives -1.0, which matches no expected value, so the comparison fails instead of
// indexing an empty vector.
double cpOf(const SpeciesRecord& record) {
  return record.ranges.empty() ? -1.0 : record.ranges[0].coefficients[2];
}

TEST(NewFormReader, LoadMessageCountsNewNames) {
  TemporaryFolder folder;
  const std::string path = (folder.path() / "small.inp").string();
  // Three records but two distinct names. The second CO carries 9.0 instead of 3.5, so the value
  // found later tells which of the two was kept, and the message must say 2, not 3.
  writeFile(path, header + oneInterval("CO") + oneInterval("CO2") +
                      oneInterval("CO", " 9.000000000D+00") + "END\n");
  ThermoDatabase database;
  CoutCapture capture;
  ASSERT_EQ(loadNewForm(database, path), 0);
  EXPECT_EQ(capture.text(),
            "2 thermodata (new form) loaded from [" + path + "]\n");
  ASSERT_EQ(testing::countOf(database.species, "CO"), 1u);
  EXPECT_EQ(cpOf(testing::recordOf(database.species, "CO")), 3.5);  // the first CO stays
  EXPECT_EQ(testing::recordOf(database.species, "CO").name, "CO");
  EXPECT_EQ(testing::recordOf(database.species, "CO2").remark, "Test record.");
}

// A section with its header and END but no records is a success: the load returns 0 and still
// prints its message, with a count of 0.
TEST(NewFormReader, EmptySectionLoadsNothing) {
  TemporaryFolder folder;
  const std::string path = (folder.path() / "empty.inp").string();
  writeFile(path, header + "END\n");
  ThermoDatabase database;
  CoutCapture capture;
  ASSERT_EQ(loadNewForm(database, path), 0);
  EXPECT_EQ(capture.text(),
            "0 thermodata (new form) loaded from [" + path + "]\n");
  EXPECT_TRUE(database.species.empty());
}

// One capture spans all three failing loads, so the single comparison at the end covers the
// missing file, the folder and the rejected record together.
TEST(NewFormReader, FailuresPrintNothing) {
  TemporaryFolder folder;
  ThermoDatabase database;
  CoutCapture capture;
  EXPECT_EQ(loadNewForm(database, (folder.path() / "missing.inp").string()),
            -1);
  EXPECT_EQ(loadNewForm(database, folder.path().string()), -1);  // a folder
  const std::string path = (folder.path() / "nine.inp").string();
  std::string nineTerms = oneInterval("CO");
  // The search text starts at the term count digit, so only that character changes, from 7 to 9,
  // and the columns after it stay in place.
  nineTerms[nineTerms.find("7 -2.0")] = '9';
  writeFile(path, header + nineTerms + "END\n");
  EXPECT_EQ(loadNewForm(database, path), -1);
  EXPECT_EQ(capture.text(), "");
}

// The keyword matches in any letter case, may be followed by more text and may come after other
// lines, but it has to start in column 1. Each text is put before the same bounds line and END, so
// the outcome depends on the keyword line alone.
TEST(NewFormReader, ThermoLine) {
  struct Case {
    const char* text;
    StatusCode result;
  };
  const std::string rest = "    200.00   1000.00   6000.00  20000.\nEND\n";
  const Case cases[] = {
      {"thermo\n", StatusCode::ok},
      {"ThErMo NASA 9\n", StatusCode::ok},
      {"preamble\n! comment\nTHERMO\n", StatusCode::ok},
      // the untrimmed line is compared
      {"   THERMO\n", StatusCode::noThermoLine},
      {"THERM\n", StatusCode::noThermoLine},
      {"", StatusCode::noThermoLine},
  };
  for (const Case& c : cases) {
    ThermoDatabase database;
    EXPECT_EQ(readNewFormText(database, c.text + rest), c.result) << c.text;
  }
  ThermoDatabase database;
  // Once the keyword is found, running out of input gives a different status, and blank or comment
  // lines do not stand in for the bounds line.
  EXPECT_EQ(readNewFormText(database, "THERMO\n"), StatusCode::noBoundsLine);
  EXPECT_EQ(readNewFormText(database, "THERMO\n\n! only comments\n"),
            StatusCode::noBoundsLine);
}

// The bounds are four fields of 10 columns, and missing or blank ones become 0. The note is what
// follows column 40, without its outer blanks. A line that goes past column 40 with blanks alone
// therefore sets the note to empty, while a line ending at or before column 40 leaves it
// untouched.
TEST(NewFormReader, HeaderLine) {
  struct Case {
    const char* line;
    std::vector<double> bounds;
    const char* note;
  };
  const Case cases[] = {
      {"    200.00   1000.00   6000.00  20000.     9/09/04   ",
       {200, 1000, 6000, 20000}, "9/09/04"},
      // Exactly 40 characters: the note keeps its earlier value.
      {"    100.00    500.00   3000.00   9000.00", {100, 500, 3000, 9000},
       "earlier"},
      {"   200.000", {200, 0, 0, 0}, "earlier"},
      {"    300.00          ", {300, 0, 0, 0}, "earlier"},
      {"    300.00                              x", {300, 0, 0, 0}, "x"},
      {"    300.00                               ", {300, 0, 0, 0}, ""},
  };
  for (const Case& c : cases) {
    ThermoDatabase database;
    // Preset so that a note left alone can be told from one overwritten with an empty string.
    database.headerNote = "earlier";
    ASSERT_EQ(readNewFormText(database, std::string("THERMO\n") + c.line + "\n"), StatusCode::ok)
        << c.line;
    EXPECT_EQ(database.intervalBounds, c.bounds) << c.line;
    EXPECT_EQ(database.headerNote, c.note) << c.line;
  }

  // The header bounds are the defaults of the records' blank temperatures.
  ThermoDatabase database;
  // Two intervals of three lines each after the name and count lines, eight lines in all. The
  // temperature lines are blank up to the term count in column 23, so both limits have to come
  // from the header: 300 to 900 for the first interval, 900 to 4000 for the second.
  const std::string blank =
      "X\n"
      " 2\n"
      "                      0\n"
      " 0.0\n"
      " 0.0\n"
      "                      0\n"
      " 0.0\n"
      " 0.0\n";
  ASSERT_EQ(readNewFormText(database, "THERMO\n   300.00    900.00   4000.00\n" + blank),
            StatusCode::ok);
  const SpeciesRecord& record = testing::recordOf(database.species, "X");
  ASSERT_EQ(record.ranges.size(), 2u);
  EXPECT_EQ(record.ranges[0].tLow, 300.0);
  EXPECT_EQ(record.ranges[0].tHigh, 900.0);
  EXPECT_EQ(record.ranges[1].tLow, 900.0);
  EXPECT_EQ(record.ranges[1].tHigh, 4000.0);
}

// A record's length follows from its interval count: two lines plus three per interval, with a
// count of 0 or -1 giving just the two. END closes the section in any letter case and with text
// after it, so AIR is not read.
TEST(NewFormReader, FramingByCounting) {
  // Comment and blank lines inside a record do not count; a record with no
  // intervals has two lines; a blank before END makes it a name.
  std::string co = oneInterval("CO");
  // Inserted at the start of the temperature line, which adds an empty line, a comment and a line
  // of blanks between the second and third lines of the record.
  co.insert(co.find("    300.000"), "\n! a comment between lines\n   \n");
  const std::string text = header + co +
                           "Zero              no intervals\n"
                           " 0 g 9/99 C   1.00\n"
                           "Negative\n"
                           "-1\n"
                           " END\n"
                           " 0\n" +
                           oneInterval("CO2") + "End of products\n" +
                           oneInterval("AIR");
  ThermoDatabase database;
  ASSERT_EQ(readNewFormText(database, text), StatusCode::ok);
  std::vector<std::string> names;
  for (const auto& [name, record] : database.species) names.emplace_back(name);
  // This is the iteration order of the container, not file order: CO2 comes last of these in the
  // text but second here.
  EXPECT_EQ(names, (std::vector<std::string>{"CO", "CO2", "END", "Negative",
                                             "Zero"}));
  EXPECT_EQ(cpOf(testing::recordOf(database.species, "CO")), 3.5);
  EXPECT_EQ(testing::recordOf(database.species, "CO").ranges.size(), 1u);
  EXPECT_TRUE(testing::recordOf(database.species, "Zero").ranges.empty());
  EXPECT_EQ(testing::recordOf(database.species, "Zero").remark, "no intervals");
}

// END is optional as long as the input stops between records. Both reads use the same database, so
// the second adds CO2 beside CO and the size goes from 1 to 2.
TEST(NewFormReader, EndOfInputAtARecordBoundary) {
  ThermoDatabase database;
  EXPECT_EQ(readNewFormText(database, header + oneInterval("CO")), StatusCode::ok);
  EXPECT_EQ(database.species.size(), 1u);
  // The last line may lack its line feed.
  std::string text = header + oneInterval("CO2");
  text.pop_back();
  EXPECT_EQ(readNewFormText(database, text), StatusCode::ok);
  EXPECT_EQ(database.species.size(), 2u);
}

TEST(NewFormReader, EndOfInputInsideARecordFails) {
  const std::string full = oneInterval("CO2");
  std::vector<std::string> cuts;
  // After the name line, after the second line, and one line short.
  std::size_t end = 0;
  // Each pass moves the end past one more line feed of the five-line record. Passes 0, 1 and 3
  // keep one, two and four lines.
  for (int line = 0; line < 4; ++line) {
    end = full.find('\n', end) + 1;
    if (line != 2) cuts.push_back(full.substr(0, end));
  }
  for (const std::string& cut : cuts) {
    ThermoDatabase database;
    EXPECT_EQ(readNewFormText(database, header + oneInterval("CO") + cut),
              StatusCode::endsInsideRecord)
        << cut;
    EXPECT_EQ(testing::countOf(database.species, "CO"), 1u);  // stored before stays
    EXPECT_EQ(testing::countOf(database.species, "CO2"), 0u);
  }
}

// The 15 blanks are padded to 18 like other names, so the remark stays in its place and only the
// name is empty.
TEST(NewFormReader, BlankNameSkipsTheRecord) {
  // The blank-named record's interval lines are consumed by its count, so
  // the record after it is read from its own name line.
  ThermoDatabase database;
  ASSERT_EQ(readNewFormText(database, header + oneInterval("CO") +
                                   oneInterval("               ") +
                                   oneInterval("CO2") + "END\n"),
            StatusCode::ok);
  EXPECT_EQ(database.species.size(), 2u);
  EXPECT_EQ(testing::countOf(database.species, ""), 0u);
  EXPECT_EQ(testing::countOf(database.species, "CO2"), 1u);
}

// The failure stops at the bad record without undoing earlier work: CO stays stored and CO2 is not
// added.
TEST(NewFormReader, TermCountNineFailsTheLoad) {
  std::string nineTerms = oneInterval("CO2");
  nineTerms[nineTerms.find("7 -2.0")] = '9';
  ThermoDatabase database;
  EXPECT_EQ(readNewFormText(database, header + oneInterval("CO") + nineTerms +
                                   oneInterval("H2") + "END\n"),
            StatusCode::tooManyTerms);
  EXPECT_EQ(testing::countOf(database.species, "CO"), 1u);
  EXPECT_EQ(testing::countOf(database.species, "CO2"), 0u);
}

// The note, the remark and the last two numbers checked sit at the ends of their lines, where a
// carriage return left in the text would be next to them.
TEST(NewFormReader, CarriageReturnsAreDropped) {
  std::string crlf;
  for (char c : header + oneInterval("CO") + "END\n") {
    if (c == '\n') crlf += '\r';
    crlf += c;
  }
  ThermoDatabase database;
  ASSERT_EQ(readNewFormText(database, crlf), StatusCode::ok);
  EXPECT_EQ(database.headerNote, "9/09/04");
  const SpeciesRecord& record = testing::recordOf(database.species, "CO");
  EXPECT_EQ(record.remark, "Test record.");
  EXPECT_EQ(record.heatOfFormation298, -110535.196);
  EXPECT_EQ(record.ranges.at(0).entropyConstant, 1.0);
}

TEST(NewFormReader, RealDatabase) {
  const auto shared = sharedDir();
  // An empty path means the shared folder was not found, and the test is then skipped, not failed.
  if (shared.empty()) GTEST_SKIP() << "shared data folder not present";
  const std::string path = (shared / "data" / "nasa-thermo.inp").string();
  ThermoDatabase database;
  CoutCapture capture;
  ASSERT_EQ(loadNewForm(database, path), 0);
  EXPECT_EQ(capture.text(),
            "2013 thermodata (new form) loaded from [" + path + "]\n");
  EXPECT_EQ(database.headerNote, "9/09/04");
  EXPECT_EQ(database.intervalBounds,
            (std::vector<double>{200, 1000, 6000, 20000}));
  EXPECT_EQ(testing::countOf(database.species, "ZrO2(L)"), 1u);  // last before the end
  EXPECT_EQ(testing::countOf(database.species, "Air"), 0u);      // after END PRODUCTS

  const SpeciesRecord& co2 = testing::recordOf(database.species, "CO2");
  EXPECT_EQ(co2.remark, "Gurvich,1991 pt1 p27 pt2 p24.");
  EXPECT_EQ(co2.referenceCode, "g 9/99");
  EXPECT_EQ(co2.phase, 0);
  EXPECT_EQ(co2.molecularWeight, 44.0095);
  EXPECT_EQ(co2.heatOfFormation298, -393510.0);
  ASSERT_EQ(co2.composition.size(), 2u);
  // The composition is keyed by atomic number: 6 for carbon with one atom, 8 for oxygen with two.
  EXPECT_EQ(co2.composition.find(6)->second, 1);
  EXPECT_EQ(co2.composition.find(8)->second, 2);
  // Has to be an ASSERT, since the lines below index ranges 0 and 2.
  ASSERT_EQ(co2.ranges.size(), 3u);
  const TemperatureRange& low = co2.ranges[0];
  EXPECT_EQ(low.tLow, 200.0);
  EXPECT_EQ(low.tHigh, 1000.0);
  EXPECT_EQ(low.termCount, 7);
  EXPECT_EQ(low.exponents[0], -2.0);
  EXPECT_EQ(low.exponents[6], 4.0);
  EXPECT_EQ(low.h298MinusH0, 9365.469);
  EXPECT_EQ(co2.ranges[2].tHigh, 20000.0);

  // From the 200-1000 K coefficients a1..a7, b1, b2 at T = 298.15 K:
  //   Cp/R = a1/T^2 + a2/T + a3 + a4 T + a5 T^2 + a6 T^3 + a7 T^4 = 4.466335
  //   H/RT = -a1/T^2 + a2 ln T/T + a3 + a4 T/2 + ... + a7 T^4/5 + b1/T
  //        = -158.73924, so H = H/RT R T = -393507.76 J/mol
  //   S/R  = -a1/(2T^2) - a2/T + a3 ln T + a4 T + ... + a7 T^4/4 + b2
  //        = 25.712568, so S = 213.7862 J/(mol K)
  // in line with the tabulated -393.51 kJ/mol, 213.79 and 37.135 J/(mol K).
  double h = 0, s = 0, cp = 0;
  // The results are dimensionless, H/RT, S/R and Cp/R, so the checks multiply by the gas constant,
  // and the enthalpy by the temperature as well.
  ASSERT_EQ(evaluateThermo(co2, referenceTemperature, h, s, cp), 0);
  // The stored heat of formation is -393510.0, about 2.24 J/mol away. With a tolerance of 0.01 the
  // check passes only for the value computed from the coefficients.
  EXPECT_NEAR(h * gasConstant * referenceTemperature, -393507.76, 0.01);
  EXPECT_NEAR(s * gasConstant, 213.7862, 1e-4);
  EXPECT_NEAR(cp * gasConstant, 37.1352, 1e-4);
}

}  // namespace
}  // namespace varnel
