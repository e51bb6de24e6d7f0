// Checks of the real-record replicator: bytes kept, names in their fields,
// records without a fit at 298.15 K left out, and files that Varnel loads
// whole. Run with ctest --test-dir build/bench/bench.
#include "bench/record_replicator.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "report/list_report.h"
#include "readers/thermo_reader.h"
#include "thermo/thermo_database.h"

namespace varnel::bench {
namespace {

// A source file in the test's temporary folder, removed at the end.
class SourceFile {
 public:
  SourceFile(const std::string& name, const std::string& text)
      : path_(std::filesystem::temp_directory_path() /
              ("varnel-replicator-" + name)) {
    std::ofstream(path_, std::ios::binary) << text;
  }
  ~SourceFile() {
    std::error_code ignored;
    std::filesystem::remove(path_, ignored);
  }
  std::string path() const { return path_.string(); }

 private:
  std::filesystem::path path_;
};

// Coefficient lines shared by the old-form records below.
const std::string oldLine2 =
    " 3.00000000E+00 1.00000000E-03 0.00000000E+00 0.00000000E+00 0.00000000E+00    2\n";
const std::string oldLine3 =
    "-1.00000000E+03 2.00000000E+00 3.00000000E+00 1.00000000E-03 0.00000000E+00    3\n";
const std::string oldLine4 =
    " 0.00000000E+00 0.00000000E+00-1.00000000E+03 2.00000000E+00                   4\n";
const std::string oldRest = oldLine2 + oldLine3 + oldLine4;

// H2: a name with blanks to column 18; OH: a date inside the name field;
// a 17-character name; HOT: both intervals above 305 K, so no fit at
// 298.15 K. Comment lines before the header and inside a record.
const std::string oldSource =
    "! old-form test source\n"
    "THERMO ALL\n"
    "   300.000  1000.000  5000.000\n"
    "H2                TEST  H   2               G   200.000  3500.000 1000.00      1\n" +
    oldLine2 + "! a comment inside a record\n" + oldLine3 + oldLine4 +
    "OH         1/01/26 TESTH   1O   1    0    0G   200.000  5000.000 1357.000     1\n" +
    oldRest +
    "HOT               TEST  H   1               G   400.000  5000.000 1000.00      1\n" +
    oldRest +
    "C7H15O2-ABCDEFGHI TEST  C   7H  15O   2     G   300.000  5000.000 1000.00      1\n" +
    oldRest + "END\n";

TEST(RecordReplicator, OldFormKeepsEveryByteButTheNames) {
  const SourceFile source("old.dat", oldSource);
  std::string out;
  std::string error;
  ASSERT_EQ(replicateThermoFile(FileForm::oldForm, {source.path()}, 5, out,
                                error),
            0)
      << error;
  // Suffixes of one digit for five species; the 17-character name loses one
  // character so that name and suffix fill columns 1-18; HOT is left out.
  const std::string expected =
      "THERMO ALL\n"
      "   300.000  1000.000  5000.000\n"
      "H2_0              TEST  H   2               G   200.000  3500.000 1000.00      1\n" +
      oldRest +
      "OH_1       1/01/26 TESTH   1O   1    0    0G   200.000  5000.000 1357.000     1\n" +
      oldRest +
      "C7H15O2-ABCDEFGH_2TEST  C   7H  15O   2     G   300.000  5000.000 1000.00      1\n" +
      oldRest +
      "H2_3              TEST  H   2               G   200.000  3500.000 1000.00      1\n" +
      oldRest +
      "OH_4       1/01/26 TESTH   1O   1    0    0G   200.000  5000.000 1357.000     1\n" +
      oldRest + "END\n";
  EXPECT_EQ(out, expected);

  RecordReplicator replicator(FileForm::oldForm);
  ASSERT_EQ(replicator.addSource(source.path(), error), 0) << error;
  ASSERT_EQ(replicator.summaries().size(), 1u);
  EXPECT_EQ(replicator.summaries()[0].records, 4u);
  EXPECT_EQ(replicator.summaries()[0].kept, 3u);
}

TEST(RecordReplicator, NewFormKeepsLineEndsAndShortensLongNames) {
  const std::string second =
      " 1 TEST   C   1.00O   1.00    0.00    0.00    0.00 0   28.0000000    -100000.000\r\n";
  const std::string interval =
      "    200.000   1000.0007 -2.0 -1.0  0.0  1.0  2.0  3.0  4.0  0.0         8000.000\r\n"
      " 0.000000000D+00 0.000000000D+00 3.500000000D+00 0.000000000D+00 0.000000000D+00\r\n"
      " 0.000000000D+00 0.000000000D+00                -1.000000000D+03 3.000000000D+00\r\n";
  // COND(L) has no interval, so no fit at 298.15 K; lines after the end
  // line are not read.
  const SourceFile source(
      "new.inp",
      "thermo\r\n"
      "    200.000  1000.000  6000.000 20000.000   1/01/26\r\n"
      "AB-LONGNAME-XYZ remark\r\n" + second + interval +
          "COND(L)         condensed\r\n"
          " 0 TEST   C   1.00    0.00    0.00    0.00    0.00 1   12.0000000          0.000\r\n"
          "! comment\r\n"
          "X               short name\r\n" + second + interval +
          "END PRODUCTS\r\n"
          "Y               after the end\r\n");
  std::string out;
  std::string error;
  ASSERT_EQ(replicateThermoFile(FileForm::newForm, {source.path()}, 3, out,
                                error),
            0)
      << error;
  const std::string expected =
      "thermo\r\n"
      "    200.000  1000.000  6000.000 20000.000   1/01/26\r\n"
      "AB-LONGNAME-X_0 remark\r\n" + second + interval +
      "X_1             short name\r\n" + second + interval +
      "AB-LONGNAME-X_2 remark\r\n" + second + interval + "END PRODUCTS\r\n";
  EXPECT_EQ(out, expected);
}

TEST(RecordReplicator, FailsWithAReason) {
  struct Case {
    const char* what;
    std::string source;
    std::size_t species;
    const char* message;  // part of the error text
  };
  const std::vector<Case> cases = {
      {"no header", "   300.000  1000.000  5000.000\n", 1, "no THERMO line"},
      {"record cut short",
       "THERMO\n   300.000  1000.000  5000.000\n"
       "H2                TEST  H   2               G   200.000  3500.000 1000.00      1\n" +
           oldLine2,
       1, "ends inside the record"},
      {"name field too narrow for a suffix of two digits",
       "THERMO\n   300.000  1000.000  5000.000\n"
       "AB CD             TEST  H   2               G   200.000  3500.000 1000.00      1\n" +
           oldRest,
       100, "no room for the suffix _00"},
      {"no record covers 298.15 K",
       "THERMO\n   300.000  1000.000  5000.000\n"
       "HOT               TEST  H   1               G   400.000  5000.000 1000.00      1\n" +
           oldRest,
       1, "no record"},
  };
  for (const Case& c : cases) {
    const SourceFile source("bad.dat", c.source);
    std::string out;
    std::string error;
    EXPECT_EQ(replicateThermoFile(FileForm::oldForm, {source.path()},
                                  c.species, out, error),
              -1)
        << c.what;
    EXPECT_NE(error.find(c.message), std::string::npos)
        << c.what << ": " << error;
  }
}

// The examples, replicated far beyond their size, load one species per
// record and give a whole report.
TEST(RecordReplicator, VarnelLoadsEveryReplicatedRecord) {
  constexpr std::size_t species = 1000;
  for (const FileForm form : {FileForm::oldForm, FileForm::newForm}) {
    const std::string example =
        std::string(VARNEL_SOURCE_DIR "/examples/") +
        (form == FileForm::oldForm ? "combustion-sample.dat" : "air-sample.inp");
    std::string text;
    std::string error;
    ASSERT_EQ(replicateThermoFile(form, {example}, species, text, error), 0)
        << error;
    ThermoDatabase database;
    std::istringstream input(text);
    ASSERT_EQ(readThermoStream(database, input, form),
              StatusCode::ok);
    EXPECT_EQ(database.speciesCount(), species);
    std::ostringstream report;
    EXPECT_EQ(writeListReport(report, database), 0);
  }
}

}  // namespace
}  // namespace varnel::bench
