// Inputs no sensible data file holds but any file may: each ends in one of
// the tool's defined outcomes, and in time that grows with its size only.

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "app/command_line.h"
#include "report/list_report.h"
#include "app/run.h"
#include "readers/thermo_reader.h"
#include "database_support.h"
#include "test_support.h"
#include "thermo/species_record.h"
#include "thermo/thermo_database.h"

namespace varnel {
namespace {

namespace fs = std::filesystem;
using testing::CoutCapture;
using testing::TemporaryFolder;
using testing::writeFile;

enum class Form { oldForm, newForm };

// 0 when the text reads, -1 when it does not.
int loadText(Form form, ThermoDatabase& database, const std::string& text) {
  const StatusCode status = form == Form::newForm
                                ? testing::readNewFormText(database, text)
                                : testing::readOldFormText(database, text);
  return status == StatusCode::ok ? 0 : -1;
}

int loadPath(Form form, ThermoDatabase& database, const std::string& path) {
  return form == Form::newForm ? loadNewForm(database, path)
                               : loadOldForm(database, path);
}

const char* formName(Form form) {
  return form == Form::newForm ? "new form" : "old form";
}

// The report of database, split into the rows after the three header lines.
struct Report {
  int result = 0;
  std::vector<std::string> rows;
};

Report writeReport(const ThermoDatabase& database) {
  std::ostringstream out;
  Report report;
  {
    CoutCapture silence;
    report.result = writeListReport(out, database);
  }
  std::istringstream lines(out.str());
  std::string line;
  for (int header = 0; header < 3; ++header) std::getline(lines, line);
  while (std::getline(lines, line)) report.rows.push_back(line);
  return report;
}

// Every row of a finished report ends with the phase field.
void expectCompleteRows(const Report& report, std::size_t rows) {
  EXPECT_EQ(report.result, 0);
  ASSERT_EQ(report.rows.size(), rows);
  for (const std::string& row : report.rows) {
    EXPECT_TRUE(row.ends_with("G 0")) << row;
  }
}

// Column ruler for the fixtures below:
//          1         2         3         4         5         6         7         8
// 12345678901234567890123456789012345678901234567890123456789012345678901234567890

const std::string oldHeader =
    "THERMO\n"
    "   300.000  1000.000  5000.000\n";

// Line 1 of an old-form record, 200-1000-5000 K, carbon monoxide's elements.
std::string oldFirstLine(const std::string& name) {
  return name + std::string(name.size() < 18 ? 18 - name.size() : 0, ' ') +
         "VN0626C   1O   1          G   200.000  5000.000 1000.00      1\n";
}

// Lines 2 to 4 of an old-form record: upper a1-a7, then lower a1-a7, each a
// 15-column field.
std::string oldCoefficients(const std::vector<std::string>& fields) {
  std::string text;
  for (std::size_t i = 0; i < 14; ++i) {
    text += fields[i];
    if (i == 4 || i == 9) text += "    " + std::to_string(i / 5 + 2) + "\n";
  }
  return text + "                   4\n";
}

// Both intervals with Cp/R = 3.5, all other coefficients 0.
std::string oldRecord(const std::string& firstLine) {
  std::vector<std::string> fields(14, " 0.00000000E+00");
  fields[0] = fields[7] = " 3.50000000E+00";
  return firstLine + oldCoefficients(fields);
}

const std::string newHeader =
    "THERMO\n"
    "   200.000  1000.000  6000.000 20000.000   06/26/26\n";

// Line 2 of a new-form record with the given interval count and element
// fields (columns 11-50).
std::string newSecondLine(const std::string& count,
                          const std::string& elements =
                              "C   1.00O   1.00    0.00    0.00    0.00") {
  return count + " VN0626 " + elements + " 0   28.0101000    -110530.000\n";
}

// One new-form interval with one term, exponent 0: Cp/R = 3.5.
std::string newInterval(const std::string& temperatures =
                            "    200.000   6000.000") {
  return temperatures +
         "1  0.0                                            8670.000\n"
         " 3.500000000D+00 0.000000000D+00 0.000000000D+00 0.000000000D+00 0.000000000D+00\n"
         " 0.000000000D+00 0.000000000D+00 0.000000000D+00-1.000000000D+03 1.000000000D+00\n";
}

std::string newRecord(const std::string& name) {
  return name + std::string(15 - name.size(), ' ') + "made-up fit\n" +
         newSecondLine(" 1") + newInterval();
}

TEST(Pathological, FiftyMegabytesWithoutLineFeed) {
  constexpr std::size_t size = 50u << 20;
  TemporaryFolder folder;
  const std::string noLineAtAll = (folder.path() / "one-line.dat").string();
  {
    std::string bytes = "THERMO";
    bytes.resize(size, '5');
    writeFile(noLineAtAll, bytes);
  }
  // The same bulk as the line of default temperatures after a header.
  const std::string boundsLine = (folder.path() / "two-lines.dat").string();
  {
    std::string bytes = "THERMO\n   300.000";
    bytes.resize(size, '5');
    writeFile(boundsLine, bytes);
  }

  for (const Form form : {Form::oldForm, Form::newForm}) {
    SCOPED_TRACE(formName(form));
    CoutCapture capture;

    // The only line is the header: the input ends where the bounds should be.
    ThermoDatabase database;
    EXPECT_EQ(loadPath(form, database, noLineAtAll), -1);

    // The bounds are read, and the input ends where a record would begin.
    ThermoDatabase bounded;
    EXPECT_EQ(loadPath(form, bounded, boundsLine), 0);
    EXPECT_TRUE(bounded.species.empty());
    EXPECT_EQ(bounded.intervalBounds[0], 300.0);
    EXPECT_EQ(bounded.intervalBounds[1], 5555555555.0);
  }
}

TEST(Pathological, NulBytes) {
  // A file written as UTF-16 without a byte-order mark: every other byte is
  // NUL, and dropping control bytes leaves the text itself.
  auto interleaved = [](std::string_view text) {
    std::string bytes;
    for (const char c : text) {
      bytes += c;
      bytes += '\0';
    }
    return bytes;
  };
  const std::string nuls(1u << 20, '\0');
  struct Case {
    const char* what;
    Form form;
    std::string bytes;
    int result;
    std::size_t species;
  };
  const Case cases[] = {
      {"NULs only, old form", Form::oldForm, nuls, -1, 0},
      {"NULs only, new form", Form::newForm, nuls, -1, 0},
      {"header, then NULs", Form::oldForm, "THERMO\n" + nuls, -1, 0},
      {"header, then NULs", Form::newForm, "THERMO\n" + nuls, -1, 0},
      {"UTF-16 old form", Form::oldForm,
       interleaved(oldHeader + oldRecord(oldFirstLine("CO")) + "END\n"), 0,
       1},
      {"UTF-16 new form", Form::newForm,
       interleaved(newHeader + newRecord("CO") + "END\n"), 0, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ThermoDatabase database;
    EXPECT_EQ(loadText(c.form, database, c.bytes), c.result);
    EXPECT_EQ(database.species.size(), c.species);
  }
}

TEST(Pathological, IntervalCountBeyondTheLinesThatFollow) {
  // 99 intervals announced, one given: the end line and the end of the input
  // are taken as interval lines, so the input ends inside the record.
  ThermoDatabase database;
  EXPECT_EQ(loadText(Form::newForm, database,
                     newHeader + newRecord("CO") + "NO             short\n" +
                         newSecondLine("99") + newInterval() + "END\n"),
            -1);
  EXPECT_EQ(database.species.size(), 1u);  // the record before stays

  // All 99 given: intervals past the fourth have no default bounds, 0 to 0.
  std::string text = newHeader + "MANY           ninety-nine\n" +
                     newSecondLine("99");
  for (int k = 0; k < 99; ++k) text += newInterval(std::string(22, ' '));
  ThermoDatabase many;
  ASSERT_EQ(loadText(Form::newForm, many, text + "END\n"), 0);
  const SpeciesRecord& record = testing::recordOf(many.species, "MANY");
  ASSERT_EQ(record.ranges.size(), 99u);
  EXPECT_EQ(record.ranges[3].tLow, 20000.0);
  EXPECT_EQ(record.ranges[3].tHigh, 0.0);
  EXPECT_EQ(record.ranges[98].tLow, 0.0);
  expectCompleteRows(writeReport(many), 1);
}

TEST(Pathological, TermCountColumn) {
  // Column 23 holds one digit; a range has room for eight terms.
  struct Case {
    char count;
    int result;
    std::int32_t termCount;
  };
  const Case cases[] = {{'9', -1, 0}, {'8', 0, 8}, {'*', 0, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.count);
    std::string interval = newInterval();
    interval[22] = c.count;
    ThermoDatabase database;
    EXPECT_EQ(loadText(Form::newForm, database,
                       newHeader + newRecord("CO") + "O2             x\n" +
                           newSecondLine(" 1") + interval + "END\n"),
              c.result);
    EXPECT_EQ(testing::countOf(database.species, "CO"), 1u);
    if (c.result == 0) {
      ASSERT_EQ(testing::countOf(database.species, "O2"), 1u);
      EXPECT_EQ(testing::recordOf(database.species, "O2").ranges[0].termCount, c.termCount);
    } else {
      EXPECT_EQ(testing::countOf(database.species, "O2"), 0u);
    }
  }
}

TEST(Pathological, HugeNumbersReachTheReport) {
  const std::string huge = " 1.0000000E+308";
  const std::string minusHuge = "-1.0000000E+308";
  const std::string overflow = " 1.000000D+309 ";
  std::vector<std::string> allHuge(14, huge);
  // +inf and -inf terms in one sum make NaN.
  std::vector<std::string> mixed(14, huge);
  for (std::size_t i = 1; i < 14; i += 2) mixed[i] = minusHuge;
  std::vector<std::string> overflowing(14, overflow);

  struct Case {
    const char* what;
    Form form;
    std::string text;
    const char* shown;  // expected somewhere in the row
  };
  const Case cases[] = {
      {"old form, all 1e308", Form::oldForm,
       oldHeader + oldFirstLine("BIG") + oldCoefficients(allHuge), "inf"},
      {"old form, +-1e308", Form::oldForm,
       oldHeader + oldFirstLine("BIG") + oldCoefficients(mixed), "nan"},
      {"old form, 1D+309", Form::oldForm,
       oldHeader + oldFirstLine("BIG") + oldCoefficients(overflowing), "inf"},
      {"new form, exponents 1e308 and -1e99", Form::newForm,
       newHeader + "BIG            x\n" + newSecondLine(" 1") +
           "    200.000   6000.00021E308-1E99" + std::string(39, ' ') +
           "8670.000\n" + " 1.000000000D+00 1.000000000D+00\n" +
           std::string(48, ' ') + "-1.00000000D+308 1.00000000D+308\n",
       "inf"},
      {"new form, coefficients 1D+309", Form::newForm,
       newHeader + "BIG            x\n" + newSecondLine(" 1") +
           "    200.000   6000.0001  0.0" + std::string(44, ' ') +
           "8670.000\n" + "  1.000000D+309" + "\n" + std::string(48, ' ') +
           " 1.000000000D+00  1.000000D+309\n",
       "inf"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ThermoDatabase database;
    ASSERT_EQ(loadText(c.form, database, c.text), 0);
    const Report report = writeReport(database);
    expectCompleteRows(report, 1);
    EXPECT_NE(report.rows[0].find(c.shown), std::string::npos)
        << report.rows[0];
  }

  // A lower bound of 1E+999 is infinite, so no range covers 298.15 K.
  ThermoDatabase unreachable;
  ASSERT_EQ(loadText(Form::newForm, unreachable,
                     newHeader + "HOT            x\n" + newSecondLine(" 1") +
                         newInterval("     1E+999   6000.000")),
            0);
  const Report stopped = writeReport(unreachable);
  EXPECT_EQ(stopped.result, -1);
  EXPECT_TRUE(stopped.rows.empty());
}

TEST(Pathological, AtomCountsBeyondThirtyTwoBits) {
  // Counts are 6-column numbers: only whole parts from 1 to 2^31 - 1 are
  // stored, whatever the field holds.
  ThermoDatabase database;
  ASSERT_EQ(
      loadText(Form::newForm, database,
               newHeader + "X              x\n" +
                   newSecondLine(" 1", "C 2.15E9H 2.14E9O 1E+999N   -3E9AR1E+308") +
                   newInterval()),
      0);
  const Composition& composition = testing::recordOf(database.species, "X").composition;
  ASSERT_EQ(composition.size(), 1u);
  EXPECT_EQ(composition.begin()->first, 1);
  EXPECT_EQ(composition.begin()->second, 2140000000);

  // The largest count a composition holds widens its slot, nothing more.
  SpeciesRecord record = testing::recordOf(database.species, "X");
  record.name = "Y";
  addElement(record.composition, 6, 2147483647);
  database.insertSpecies(record.name, record);

  const Report report = writeReport(database);
  expectCompleteRows(report, 2);
  EXPECT_NE(report.rows[0].find("H 2140000000 "), std::string::npos)
      << report.rows[0];
  EXPECT_NE(report.rows[1].find("C 2147483647 "), std::string::npos)
      << report.rows[1];
}

TEST(Pathological, TenThousandCharacterNames) {
  std::string name(10000, ' ');
  for (std::size_t i = 0; i < name.size(); ++i) {
    name[i] = static_cast<char>('A' + i % 26);
  }

  // The name fields are 18 (old form) and 15 (new form) columns wide; the
  // rest of the line is read as the fields that follow.
  ThermoDatabase oldForm;
  ASSERT_EQ(loadText(Form::oldForm, oldForm,
                     oldHeader + oldRecord(name + "\n")),
            0);
  ASSERT_EQ(oldForm.species.size(), 1u);
  EXPECT_EQ(oldForm.species.begin()->first, name.substr(0, 18));

  ThermoDatabase newForm;
  ASSERT_EQ(loadText(Form::newForm, newForm,
                     newHeader + name + "\n" + newSecondLine(" 1") +
                         newInterval()),
            0);
  ASSERT_EQ(newForm.species.size(), 1u);
  EXPECT_EQ(newForm.species.begin()->first, name.substr(0, 15));
  EXPECT_EQ(std::string_view(newForm.species.begin()->second.remark),
            name.substr(15, 65));

  // Stored whole, a long name still gives a row of the usual length.
  SpeciesRecord record = newForm.species.begin()->second;
  record.name = name;
  ThermoDatabase stored;
  stored.insertSpecies(name, record);
  const Report report = writeReport(stored);
  expectCompleteRows(report, 1);
  EXPECT_EQ(report.rows[0].size(), 130u);
  EXPECT_EQ(report.rows[0].substr(0, 11), " " + name.substr(0, 10));
  EXPECT_NE(report.rows[0].find(name.substr(10, 8) + "vimex"),
            std::string::npos);
}

// Makes a folder the working directory for the lifetime of the object.
class WorkingDirectory {
 public:
  explicit WorkingDirectory(const fs::path& path)
      : previous_(fs::current_path()) {
    fs::current_path(path);
  }
  ~WorkingDirectory() {
    std::error_code error;
    fs::current_path(previous_, error);
  }
  WorkingDirectory(const WorkingDirectory&) = delete;
  WorkingDirectory& operator=(const WorkingDirectory&) = delete;

 private:
  fs::path previous_;
};

TEST(Pathological, DirectoryAsInput) {
  TemporaryFolder folder;
  fs::create_directory(folder.path() / "mech.dat");
  for (const Form form : {Form::oldForm, Form::newForm}) {
    SCOPED_TRACE(formName(form));
    ThermoDatabase database;
    CoutCapture capture;
    EXPECT_EQ(loadPath(form, database, (folder.path() / "mech.dat").string()),
              -1);
    EXPECT_EQ(capture.text(), "");
  }

  // The whole run: the read failure, and no report beside it.
  WorkingDirectory inFolder(folder.path());
  for (const char* option : {"-old", "-new"}) {
    SCOPED_TRACE(option);
    for (const char* path : {"mech.dat", "mech.dat/"}) {
      const char* const argv[] = {"Varnel", path, option};
      CoutCapture capture;
      EXPECT_EQ(runVarnel(3, argv), 1);
      EXPECT_EQ(capture.text(), std::string(bannerText) + "\n" +
                                    "failed to read file [" + path + "].\n");
    }
  }
  EXPECT_FALSE(fs::exists("mech.lst"));
  EXPECT_FALSE(fs::exists(".lst"));
}

}  // namespace
}  // namespace varnel
