#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#ifndef _WIN32
#include <unistd.h>
#endif

#include "check/file_text.h"
#include "process_runner.h"
#include "readers/thermo_reader.h"
#include "test_support.h"
#include "thermo/species_record.h"
#include "thermo/thermo_database.h"

// Runs the built varnel-check as a process in a temporary working folder and
// compares its whole output and exit status.

namespace varnel::testing {
namespace {

namespace fs = std::filesystem;

const std::string oldHead = oldFormHead();

// N2 with Cp/R = 1 from 200 to 6000 K; its upper interval's a2 (line 2,
// columns 16-30) is written with an exponent but no letter.
const std::string mendedN2 =
    "N2                TEST  N   2               G   200.000  6000.000 1000.00      1\n"
    " 1.00000000E+00    0.000000+00 0.00000000E+00 0.00000000E+00 0.00000000E+00    2\n"
    " 0.00000000E+00-5.00000000E+00 1.00000000E+00 0.00000000E+00 0.00000000E+00    3\n"
    " 0.00000000E+00 0.00000000E+00 0.00000000E+00-5.00000000E+00                   4\n";
// N2 again, with Cp/R = 1.5.
const std::string otherN2 =
    "N2                TEST  N   2               G   200.000  6000.000 1000.00      1\n"
    " 1.50000000E+00 0.00000000E+00 0.00000000E+00 0.00000000E+00 0.00000000E+00    2\n"
    " 0.00000000E+00-5.00000000E+00 1.50000000E+00 0.00000000E+00 0.00000000E+00    3\n"
    " 0.00000000E+00 0.00000000E+00 0.00000000E+00-5.00000000E+00                   4\n";
// ZZ's fit starts at 350 K.
const std::string uncoveredZZ =
    "ZZ                TEST  N   2               G   350.000  6000.000 1000.00      1\n"
    " 1.00000000E+00 0.00000000E+00 0.00000000E+00 0.00000000E+00 0.00000000E+00    2\n"
    " 0.00000000E+00-5.00000000E+00 1.00000000E+00 0.00000000E+00 0.00000000E+00    3\n"
    " 0.00000000E+00 0.00000000E+00 0.00000000E+00-5.00000000E+00                   4\n";

// Lines 3-6 N2, 7-10 ZZ, 11-14 N2 again, 15 END.
const std::string damaged =
    oldHead + mendedN2 + uncoveredZZ + otherN2 + "END\n";

// The process gets folder as its working folder, so tests can pass bare file names, and the
// findings begin with the same bare names.
ProcessResult runCheck(const fs::path& folder,
                       const std::vector<std::string>& arguments) {
  return runProcess(VARNEL_CHECK_EXE, arguments, folder);
}

// Requires an empty error stream as well, so it does not suit usage errors, which write their
// message there. The expected text goes through platformText(), the actual output is compared as
// it comes.
void expectRun(const ProcessResult& run, int exitCode,
               const std::string& output) {
  EXPECT_EQ(run.exitCode, exitCode);
  EXPECT_EQ(run.output, platformText(output));
  EXPECT_EQ(run.errors, "");
}

TEST(CheckEndToEnd, FindingLinesAndSummary) {
  TemporaryFolder folder;
  writeFile(folder.path() / "in.dat", damaged);
  // ZZ sorts after N2, so the report holds N2's row and stops at ZZ; the
  // second N2 is dropped.
  const std::string findings =
      "in.dat:4:28: warning: a2 of the upper interval \"0.000000+00\" has an "
      "exponent without a letter: read as 0 [N2]\n"
      "in.dat:7: error: no range covers 298.15 K (ranges 350-1000 K, "
      "1000-6000 K): Varnel's report stops here with \"calculation error.\" "
      "after 1 row [ZZ]\n"
      "in.dat:11: warning: a record of N2 at line 3 comes first: Varnel "
      "keeps it and drops this other fit, whose S differs most: 5.80014 "
      "kept, 29.4864 here, in J/(mol K) [N2]\n";
  // The ranges counted are those of the stored species, two each for N2 and ZZ, which makes 4; the
  // two of the dropped duplicate are left out.
  const std::string notes =
      "in.dat:1: note: 3 records: 2 species, 1 duplicate (0 identical), 0 "
      "without a name; 4 ranges\n"
      "in.dat:2: note: default bounds (low, common, high) 300, 1000, 5000 K\n";
  const std::string summary = "2 species, 1 errors, 2 warnings\n";
  // One error is enough for status 1. The notes come after the findings even though their line
  // numbers are lower.
  expectRun(runCheck(folder.path(), {"in.dat"}), 1,
            findings + notes + summary);
  // --no-notes takes away the notes but not the summary. Naming the old form changes nothing,
  // since it is the form assumed without a word for it.
  expectRun(runCheck(folder.path(), {"--no-notes", "in.dat", "-old"}), 1,
            findings + summary);
  // The checker describes where the report would stop but leaves no report file behind.
  EXPECT_FALSE(fs::exists(folder.path() / "in.lst"));
}

TEST(CheckEndToEnd, JsonDocument) {
  TemporaryFolder folder;
  writeFile(folder.path() / "in.dat", damaged);
  // The S values follow from the fits: R * (ln 298.15 - 5) = 5.80014 for the kept record and R *
  // (1.5 * ln 298.15 - 5) = 29.4864 for the dropped one, 23.6862 apart. Messages round to six
  // digits while the number members carry full precision. Column 28 is the plus sign: the field
  // starts at column 16, with four blanks and the eight characters of 0.000000 before it. The
  // field member keeps those blanks; the message drops them.
  const std::string expected = R"json({
  "file": "in.dat",
  "form": "old",
  "species": 2,
  "errors": 1,
  "warnings": 2,
  "findings": [
    {
      "line": 4,
      "column": 28,
      "severity": "warning",
      "code": "repaired-number",
      "species": "N2",
      "message": "a2 of the upper interval \"0.000000+00\" has an exponent without a letter: read as 0",
      "value": 0,
      "field": "    0.000000+00",
      "read": "    0.000000+00"
    },
    {
      "line": 7,
      "severity": "error",
      "code": "no-298-range",
      "species": "ZZ",
      "message": "no range covers 298.15 K (ranges 350-1000 K, 1000-6000 K): Varnel's report stops here with \"calculation error.\" after 1 row",
      "rowsBeforeStop": 1,
      "ranges": [
        [
          350,
          1000
        ],
        [
          1000,
          6000
        ]
      ]
    },
    {
      "line": 11,
      "severity": "warning",
      "code": "duplicate",
      "species": "N2",
      "message": "a record of N2 at line 3 comes first: Varnel keeps it and drops this other fit, whose S differs most: 5.80014 kept, 29.4864 here, in J/(mol K)",
      "keptLine": 3,
      "largestDifference": 23.686227452019487,
      "keptValue": 5.8001418140389855,
      "droppedValue": 29.486369266058475,
      "oneFitOnly": 0,
      "quantity": "S",
      "unit": "J/(mol K)"
    }
  ]
}
)json";
  // The expected text has to match byte for byte, so the order of members and the indentation are
  // part of what is checked.
  expectRun(runCheck(folder.path(), {"in.dat", "--json", "--no-notes"}), 1,
            expected);
  // --json is short for --format=json and has to give the same document.
  expectRun(runCheck(folder.path(), {"in.dat", "--format=json", "--no-notes"}),
            1, expected);
}

TEST(CheckEndToEnd, SelectionAndExitStatus) {
  TemporaryFolder folder;
  writeFile(folder.path() / "in.dat", damaged);
  // The findings of damaged: repaired-number (warning, line 4),
  // no-298-range (error, line 7), duplicate (warning, line 11).
  struct Case {
    std::vector<std::string> options;
    int exitCode;
    std::string summary;
  };
  // Selecting comes first and ignoring then takes away from what is left, so a code named in both
  // is dropped. Lists are split at commas and may have blanks after them. --warnings-as-errors
  // changes the exit status but not the counts: two warnings are still printed as 2 warnings.
  // Selecting just summary leaves nothing to count, so the status is 0 even with that option.
  const std::vector<Case> cases = {
      {{}, 1, "2 species, 1 errors, 2 warnings\n"},
      {{"--ignore", "no-298-range"}, 0, "2 species, 0 errors, 2 warnings\n"},
      {{"--ignore=no-298-range", "--warnings-as-errors"}, 1,
       "2 species, 0 errors, 2 warnings\n"},
      {{"--select", "duplicate,repaired-number"}, 0,
       "2 species, 0 errors, 2 warnings\n"},
      {{"--select", "duplicate", "--warnings-as-errors"}, 1,
       "2 species, 0 errors, 1 warnings\n"},
      {{"--select", "no-298-range, duplicate", "--ignore", "duplicate"}, 1,
       "2 species, 1 errors, 0 warnings\n"},
      {{"--select", "summary", "--warnings-as-errors"}, 0,
       "2 species, 0 errors, 0 warnings\n"},
  };
  for (const Case& c : cases) {
    std::vector<std::string> arguments = c.options;
    // Added before the trace below, which reads front(): for the case without options, this is the
    // element that makes it valid.
    arguments.push_back("in.dat");
    arguments.push_back("--no-notes");
    SCOPED_TRACE(arguments.front());
    const ProcessResult run = runCheck(folder.path(), arguments);
    EXPECT_EQ(run.exitCode, c.exitCode);
    // Which findings are printed differs from case to case, so just the end of the output is
    // compared here.
    EXPECT_TRUE(run.output.ends_with(platformText(c.summary))) << run.output;
  }

  // At most two findings shown; the summary and the status count all three.
  expectRun(runCheck(folder.path(), {"in.dat", "--no-notes", "--max-findings",
                                     "2", "--ignore", "duplicate"}),
            1,
            "in.dat:4:28: warning: a2 of the upper interval \"0.000000+00\" "
            "has an exponent without a letter: read as 0 [N2]\n"
            "in.dat:7: error: no range covers 298.15 K (ranges 350-1000 K, "
            "1000-6000 K): Varnel's report stops here with \"calculation "
            "error.\" after 1 row [ZZ]\n"
            "2 species, 1 errors, 1 warnings\n");
  // Three findings with a limit of one leave 3 - 1 = 2 for the closing note, which appears in
  // spite of --no-notes. The summary and the status still go by all three.
  const ProcessResult cut =
      runCheck(folder.path(), {"in.dat", "--no-notes", "--max-findings=1"});
  EXPECT_EQ(cut.exitCode, 1);
  EXPECT_NE(cut.output.find(platformText(
                "in.dat: note: 2 more findings not shown\n"
                "2 species, 1 errors, 2 warnings\n")),
            std::string::npos);

  // An unknown code is a usage error that lists the known ones.
  const ProcessResult unknown =
      runCheck(folder.path(), {"in.dat", "--select", "duplicate,dupliate"});
  // The misspelled code stops the run before anything is written to standard output, although the
  // other code in the list is valid.
  EXPECT_EQ(unknown.exitCode, 2);
  EXPECT_EQ(unknown.output, "");
  EXPECT_NE(unknown.errors.find("unknown code dupliate; the codes are: "),
            std::string::npos);
  // This code is not among the findings of damaged, so the list in the message does not depend on
  // the input. The blanks on both sides make it match as a whole word.
  EXPECT_NE(unknown.errors.find(" negative-cp "), std::string::npos);
}

TEST(CheckEndToEnd, FilesWhoseReportCannotBeTrustedExitWithOne) {
  TemporaryFolder folder;
  std::string continued = mendedN2;
  // Index 79 is column 80, where the record's line number 1 stood. Index 80 is the newline, so the
  // insertion at 81 puts the continuation on a line of its own between the record's first and
  // second lines.
  continued[79] = '&';
  continued.insert(81, "N 2\n");
  writeFile(folder.path() / "continued.dat", oldHead + continued + "END\n");
  writeFile(folder.path() / "marked.dat",
            "\xEF\xBB\xBF" + oldHead + otherN2 + "END\n");
  // Findings repeat the path as it was given on the command line, so the expected starts below are
  // built from these same strings.
  const std::string oldExample =
      (examplesDir() / "combustion-sample.dat").string();
  const std::string newExample = (examplesDir() / "air-sample.inp").string();
  struct Case {
    std::vector<std::string> arguments;
    std::string finding;  // the start of the line that explains it
  };
  const std::vector<Case> cases = {
      {{newExample}, newExample + ":2: error: the file looks like the new "
                                  "(9-coefficient) form"},
      {{oldExample, "-new"}, oldExample + ":3: error: the file looks like "
                                          "the old (7-coefficient) form"},
      {{"continued.dat"}, "continued.dat:3:80: error: the line ends in & in "
                          "column 80"},
      {{"marked.dat"}, "marked.dat:1:1: error: the file starts with a UTF-8 "
                       "byte-order mark"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.arguments.front());
    const ProcessResult run = runCheck(folder.path(), c.arguments);
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_NE(run.output.find(c.finding), std::string::npos) << run.output;
  }
}

// Without a THERMO line, the line most likely meant as one is named where
// it stands: THERMO after blanks before THERMO cut short, at the start of a
// line or after blanks, in either form; a line of another word is not.
TEST(CheckEndToEnd, TheLineMeantAsTheThermoLineIsNamed) {
  TemporaryFolder folder;
  const std::string noThermo =
      "error: no line begins with THERMO, so Varnel fails to read the file";
  const std::string none = "0 species, 1 errors, 0 warnings\n";
  struct Case {
    std::string file;
    std::vector<std::string> arguments;
    std::string output;
  };
  const std::vector<Case> cases = {
      {"THERM\n   300.000  1000.000  5000.000\n" + mendedN2,
       {"in.dat"},
       "in.dat:1:1: " + noThermo + " (line 1 begins with THERM, which does "
       "not count: Varnel needs THERMO in full)\n" + none},
      {"! mechanism\n  therm\n   300.000  1000.000  5000.000\n" + mendedN2,
       {"in.dat"},
       "in.dat:2:3: " + noThermo + " (line 2 has therm after blanks, which "
       "does not count: Varnel needs THERMO in full at the start of a line)\n" +
           none},
      {"Ther\r\n 1000.0\r\n", {"in.dat", "-new"},
       "in.dat:1:1: " + noThermo + " (line 1 begins with Ther, which does "
       "not count: Varnel needs THERMO in full)\n" + none},
      {"THERM\n THERMO ALL\n", {"in.dat"},
       "in.dat:2:2: " + noThermo + " (line 2 has THERMO after blanks, which "
       "does not count)\n" + none},
      {"THERMAL DATA\nTHEORY\n", {"in.dat"},
       "in.dat: " + noThermo + "\n" + none},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file.substr(0, 20));
    writeFile(folder.path() / "in.dat", c.file);
    expectRun(runCheck(folder.path(), c.arguments), 1, c.output);
  }
}

TEST(CheckEndToEnd, FormWordsAfterTheInputAsInVarnel) {
  TemporaryFolder folder;
  const std::string input = (examplesDir() / "air-sample.inp").string();
  // The example has no findings at all when read in its own form, so the summary is the whole
  // output.
  const std::string clean = "4 species, 0 errors, 0 warnings\n";
  // The form may be given with one dash or two, or as the value of --form, and may stand before or
  // after the input; each spelling has to give the same result.
  for (const std::vector<std::string>& arguments :
       std::vector<std::vector<std::string>>{
           {input, "-new", "--no-notes"},
           {"-new", input, "--no-notes"},
           {"--new", "--no-notes", input},
           {input, "--form", "new", "--no-notes"},
           {"--form=new", "--no-notes", input}}) {
    expectRun(runCheck(folder.path(), arguments), 0, clean);
  }
  // The last list has no form word at all and behaves like the two that ask for the old form: the
  // checker reports the mismatch instead of switching by itself.
  for (const std::vector<std::string>& arguments :
       std::vector<std::vector<std::string>>{
           {input, "-old"}, {input, "--form", "old"}, {input}}) {
    const ProcessResult asOld = runCheck(folder.path(), arguments);
    EXPECT_EQ(asOld.exitCode, 1);
    EXPECT_NE(asOld.output.find(": error: the file looks like the new "
                                "(9-coefficient) form"),
              std::string::npos);
    EXPECT_NE(asOld.output.find("check it with -new"), std::string::npos);
  }
}

// The record with its name (columns 1-18) replaced by name.
std::string renamed(const std::string& record, const std::string& name) {
  // Overwrites as many characters as name has, so the later columns keep their places. A name
  // shorter than the old one would leave the old one's tail behind; those used here have at least
  // the two characters of N2 and ZZ.
  return name + record.substr(name.size());
}

// An & that ends a record's first line past column 80, as CHEMKIN readers
// mark a line of more elements: the error names it, Varnel's slip at the
// record's real line 2 follows, and the checker's own framing takes the
// line of more elements as the record's, so that nothing else is
// misframed.
TEST(CheckEndToEnd, AContinuationMarkPastColumn80) {
  TemporaryFolder folder;
  std::string marked = renamed(otherN2, "N2AR");
  marked.insert(80, "&\nAR   1");
  // N2 at lines 3-6, N2AR at 7, its line of more elements 8, its lines 2-4
  // at 9-11, END at 12.
  writeFile(folder.path() / "in.dat", oldHead + otherN2 + marked + "END\n");
  expectRun(
      runCheck(folder.path(), {"in.dat"}), 1,
      "in.dat:7:81: error: the line ends in & in column 81: the record goes "
      "on in the next line, but Varnel reads that line as the record's "
      "second, so it reads this record and those after it out of step "
      "[N2AR]\n"
      "in.dat:9: error: line 9 is numbered 2 in column 80 but is read as "
      "line 3 of the record at line 7: that record has a line too many; the "
      "records after it are read out of step until the file ends inside the "
      "one read from line 11 (2 of its 4 lines), so Varnel fails to read "
      "the file\n"
      "in.dat:7: note: from here on Varnel reads the records out of step; "
      "the checker goes on, framing the records from here by the line "
      "numbers in column 80\n"
      "in.dat:1: note: 2 records: 2 species, 0 duplicates (0 identical), 0 "
      "without a name; 4 ranges\n"
      "in.dat:2: note: default bounds (low, common, high) 300, 1000, 5000 "
      "K\n"
      "0 species, 2 errors, 0 warnings\n");
}

// A count of four digits written right-aligned where three fit: C in
// column 24, 1250 in columns 26-29. Varnel reads the symbol "1" with 250,
// which it leaves out, and H 812; the file exits 1.
TEST(CheckEndToEnd, AnAtomCountWiderThanItsField) {
  TemporaryFolder folder;
  std::string big = renamed(otherN2, "BIG");
  big.replace(23, 16, "C 1250H 812     ");
  writeFile(folder.path() / "in.dat", oldHead + big + "END\n");
  expectRun(
      runCheck(folder.path(), {"in.dat", "--no-notes"}), 1,
      "in.dat:3:26: error: atom count \"1250\" (columns 26-29) runs across "
      "the symbol of element field 1 (columns 25-26) and the count of "
      "element field 1 (columns 27-29): there Varnel reads H 812, the file "
      "most likely says C 1250 H 812 [BIG]\n"
      "1 species, 1 errors, 0 warnings\n");
}

// The findings are the same bytes whatever the number of threads: on a file
// of some thousand records of many findings (mended numbers, uncovered
// ranges, duplicates of the same and of another fit, a tab, text where no
// field lies), which loses step near its end so that the checker frames the
// rest itself, in each output form.
TEST(CheckEndToEnd, TheSameFindingsWhateverTheThreads) {
  TemporaryFolder folder;
  std::string text = oldHead;
  const std::string* kinds[] = {&mendedN2, &uncoveredZZ, &otherN2};
  for (int i = 0; i < 3000; ++i) {
    // Every 40th record repeats the name of the one 7 before it, of another
    // fit, and every 40th from the 20th that of the one 3 before, the same.
    const int n = i % 40 == 39 ? i - 7 : i % 40 == 19 ? i - 3 : i;
    // For i = 39 the name is S32: record 39 is mendedN2 (39 % 3 = 0) but record 32 was otherN2 (32
    // % 3 = 2), as 7 is no multiple of 3. For i = 19 the name is S16, and both records are
    // uncoveredZZ, since stepping back by 3 keeps the kind.
    std::string record = renamed(*kinds[i % 3], 'S' + std::to_string(n));
    // Column 21, inside the word TEST, so the tab takes the place of one character and the record
    // keeps its length.
    if (i % 101 == 50) record[20] = '\t';
    // A record line is 81 bytes with its newline, so this is index 76 of the third line: column
    // 77, in the blanks between the fifth number, which ends at column 75, and the line number in
    // column 80.
    if (i % 103 == 0) record[79 + 81 * 2 - 3] = 'x';
    // With three lines left, a reader that takes four at a time swallows the next record's name
    // line, and each later record is framed one line off.
    if (i == 2900) record.erase(81, 81);  // loses its second line
    text += record;
  }
  text += "END\n";
  writeFile(folder.path() / "many.dat", text);
  for (const char* format : {"text", "json", "sarif"}) {
    SCOPED_TRACE(format);
    // The run with one thread is the reference for the others, taken anew for each output format.
    const ProcessResult one = runCheck(
        folder.path(), {"many.dat", "--format", format, "-j", "1"});
    EXPECT_EQ(one.exitCode, 1);
    // Makes sure the loss of step was really met; without it the comparison below would pass
    // without having tried that path.
    EXPECT_NE(one.output.find("the checker goes on, framing the records"),
              std::string::npos);
    // The entries that are bare numbers become the value of -j; the one that starts with two
    // dashes is passed whole, so both spellings of the option are tried.
    for (const char* jobs : {"2", "4", "--jobs=7"}) {
      const std::vector<std::string> arguments =
          std::string(jobs).starts_with("--")
              ? std::vector<std::string>{"many.dat", "--format", format, jobs}
              : std::vector<std::string>{"many.dat", "--format", format,
                                         "-j", jobs};
      const ProcessResult run = runCheck(folder.path(), arguments);
      EXPECT_EQ(run.exitCode, one.exitCode) << jobs;
      // EXPECT_TRUE on the comparison, because EXPECT_EQ would print both outputs, thousands of
      // lines each, when they differ.
      EXPECT_TRUE(run.output == one.output) << jobs;
    }
  }
}

// The same for the new form, whose records differ in length (one or two
// intervals), so that the inspection's slots take records longer and shorter
// than the one before: records without elements, a term count that leaves
// an exponent unread, a tab, duplicates, and near the end a record whose
// count says two intervals where it has one (the checker frames the rest).
TEST(CheckEndToEnd, TheSameNewFormFindingsWhateverTheThreads) {
  TemporaryFolder folder;
  const std::string elements = "C   1.00O   1.00";
  const std::string low =
      "    200.000   1000.0007 -2.0 -1.0  0.0  1.0  2.0  3.0  4.0  0.0         8670.000\n"
      " 1.699368094D+04-3.212990724D+02 5.871501421D+00-8.513171805D-03 1.490722307D-05\n"
      "-1.106467559D-08 3.074000479D-12                -1.288956775D+04-8.695167737D+00\n";
  const std::string high =
      "   1000.000   6000.0007 -2.0 -1.0  0.0  1.0  2.0  3.0  4.0  0.0         8670.000\n"
      " 3.873104890D+05-1.720856914D+03 5.647873605D+00-4.236642530D-04 8.829071433D-08\n"
      "-9.694333903D-12 4.348821271D-16                -3.881961918D+03-1.196144468D+01\n";
  std::string text = "thermo\n   200.000  1000.000  6000.000 20000.000\n";
  for (int i = 0; i < 3000; ++i) {
    const int n = i % 40 == 39 ? i - 7 : i;
    std::string name = std::to_string(n);
    name.insert(0, 1, 'C');
    name.resize(16, ' ');
    const bool oneInterval = i % 7 == 3;
    std::string formula = oneInterval ? " 1 VNL26  " : " 2 VNL26  ";
    formula.append(i % 11 == 5 ? std::string(16, ' ') : elements);
    formula.append(
        "    0.00    0.00    0.00 0   28.0101000    -110530.000\n");
    if (i % 17 == 8) formula[4] = '\t';
    std::string first = low;
    // A term count of 6 leaves the exponent 4.0 unread.
    if (i % 13 == 6) first[22] = '6';
    text += name + "sample fit\n" + formula + first;
    if (!oneInterval && i != 2900) text += high;
  }
  text += "END\n";
  writeFile(folder.path() / "many.inp", text);
  for (const char* format : {"text", "json", "sarif"}) {
    SCOPED_TRACE(format);
    const ProcessResult one = runCheck(
        folder.path(), {"many.inp", "-new", "--format", format, "-j", "1"});
    EXPECT_EQ(one.exitCode, 1);
    if (std::string(format) == "json") {
      for (const char* code :
           {"\"misframed-record\"", "\"ignored-text\"", "\"no-elements\"",
            "\"tab\"", "\"duplicate-identical\""}) {
        EXPECT_NE(one.output.find(code), std::string::npos) << code;
      }
    }
    for (const char* jobs : {"2", "4", "7"}) {
      const ProcessResult run = runCheck(
          folder.path(), {"many.inp", "-new", "--format", format, "-j", jobs});
      EXPECT_EQ(run.exitCode, one.exitCode) << jobs;
      EXPECT_TRUE(run.output == one.output) << jobs;
    }
  }
}

TEST(CheckEndToEnd, HelpVersionAndUsageErrors) {
  TemporaryFolder folder;
  expectRun(runCheck(folder.path(), {"--version"}), 0, "varnel-check 2.0\n");
  const ProcessResult help = runCheck(folder.path(), {"--help"});
  EXPECT_EQ(help.exitCode, 0);
  for (const char* part :
       {"Usage: varnel-check [options] input.ext [-new/-old]", "--format",
        "--select", "--ignore", "--warnings-as-errors", "--max-findings",
        "-j,--jobs", "  error: Varnel fails,", "  warning: Varnel reads something",
        "  note: a fact"}) {
    EXPECT_NE(help.output.find(part), std::string::npos) << part;
  }
  const ProcessResult codes = runCheck(folder.path(), {"--list-codes"});
  for (const char* code :
       {"ignored-text ", "no-elements ", "duplicate-identical ",
        "element-not-shown-species ", "byte-order-mark ", "continuation-line ",
        "spilled-atom-count ", "long-line "}) {
    EXPECT_NE(codes.output.find(code), std::string::npos) << code;
  }
  const std::vector<std::vector<std::string>> wrong = {
      {},
      {"a.dat", "b.dat"},
      {"a.dat", "-new", "-old"},
      {"a.dat", "--form", "NEW"},
      {"a.dat", "--form", "new", "-old"},
      {"a.dat", "--form"},
      {"a.dat", "--bogus"},
      {"a.dat", "--cp-tolerance", "-1"},
      {"a.dat", "--entropy-tolerance", "x"},
      {"a.dat", "--format", "xml"},
      {"a.dat", "--json", "--format=sarif"},
      {"a.dat", "--ignore", "no-such-code"},
  };
  for (const auto& arguments : wrong) {
    SCOPED_TRACE(arguments.size() > 1 ? arguments[1] : "no arguments");
    const ProcessResult run = runCheck(folder.path(), arguments);
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_EQ(run.output, "");
    EXPECT_NE(run.errors, "");
  }

  // The whole-number options say their range in words.
  const std::string more = "\nRun with --help for more information.\n";
  const std::vector<std::pair<std::vector<std::string>, std::string>>
      counts = {
          {{"a.dat", "--max-findings", "0"},
           "--max-findings: 0 is not a whole number of 1 or more"},
          {{"a.dat", "--max-findings=2.5"},
           "--max-findings: 2.5 is not a whole number of 1 or more"},
          {{"a.dat", "-j", "0"}, "--jobs: 0 is not a whole number of 1 or more"},
          {{"a.dat", "--jobs", "many"},
           "--jobs: many is not a whole number of 1 or more"},
          {{"a.dat", "-j", "-2"},
           "--jobs: -2 is not a whole number of 1 or more"},
      };
  for (const auto& [arguments, refusal] : counts) {
    SCOPED_TRACE(refusal);
    const ProcessResult run = runCheck(folder.path(), arguments);
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_EQ(run.output, "");
    EXPECT_EQ(run.errors, platformText("varnel-check: " + refusal + more));
  }
}

TEST(CheckEndToEnd, UnreadableInputGetsOneFinding) {
  TemporaryFolder folder;
  fs::create_directory(folder.path() / "dir");
  // A file that cannot be read is a finding with status 1, not a usage error. It has no line
  // number, and the summary still follows with 0 species.
  expectRun(runCheck(folder.path(), {"dir"}), 1,
            "dir: error: cannot check the file: it is a directory\n"
            "0 species, 1 errors, 0 warnings\n");
  expectRun(runCheck(folder.path(), {"absent.dat", "-new"}), 1,
            "absent.dat: error: cannot check the file: no such file\n"
            "0 species, 1 errors, 0 warnings\n");

  // 50 MB in one line, alone and as the first line of a record.
  const std::string longLine(50 * 1024 * 1024, 'x');
  writeFile(folder.path() / "long.dat", longLine);
  expectRun(runCheck(folder.path(), {"long.dat"}), 1,
            "long.dat: error: no line begins with THERMO, so Varnel fails "
            "to read the file\n"
            "long.dat:1: note: this line is longer than 65536 bytes (1 line "
            "in all): the checker reads the first 65536 bytes of each such "
            "line\n"
            "0 species, 1 errors, 0 warnings\n");
  writeFile(folder.path() / "record.dat", oldHead + longLine + "\n");
  expectRun(runCheck(folder.path(), {"record.dat", "--no-notes"}), 1,
            "record.dat:3: error: the file ends inside the record that "
            "starts here (1 of its 4 lines), so Varnel fails to read the "
            "file\n"
            "0 species, 1 errors, 0 warnings\n");
}

// Findings that never reach standard output tell nobody whether there are
// errors: one line on standard error and exit 2 instead of 0 or 1, in each
// output form and for the list of codes.
TEST(CheckEndToEnd, AnOutputThatCannotBeWrittenExitsWithTwo) {
  const std::vector<UnwritableConsole> consoles = unwritableConsoles();
  TemporaryFolder folder;
  writeFile(folder.path() / "clean.dat", oldHead + mendedN2 + "END\n");
  writeFile(folder.path() / "in.dat", damaged);
  writeFile(folder.path() / "console.txt", "");
  const std::vector<std::vector<std::string>> runs = {
      {"clean.dat", "--ignore", "repaired-number"},
      {"in.dat"},
      {"in.dat", "--json"},
      {"in.dat", "--format=sarif"},
      {"--list-codes"},
  };
  for (const UnwritableConsole& console : consoles) {
    for (const std::vector<std::string>& arguments : runs) {
      SCOPED_TRACE(std::string(console.what) + ", " + arguments.back());
      const ProcessResult run =
          runProcess(VARNEL_CHECK_EXE, arguments, folder.path(),
                     folder.path() / console.target, console.redirection);
      EXPECT_EQ(run.exitCode, 2);
      EXPECT_EQ(run.errors, platformText("varnel-check: error: the output "
                                         "cannot be written\n"));
    }
  }
}

#ifndef _WIN32
// The checked file written by another program during the check: cut short,
// or rewritten in place at its size. The findings go into a pipe that is
// read only after the change, so that the change comes once the file has
// been checked and before the run ends, with no timing to it. Mapped, or
// read (a line too long to map), the run ends with the message and exit 2,
// as when its mapping ends under the check.
TEST(CheckEndToEnd, AFileThatChangesDuringTheCheckFailsIt) {
  // Some 3,000 records, each with a finding: more than a pipe holds.
  std::string records;
  for (int i = 0; i < 3000; ++i) {
    std::string record = mendedN2;
    record.replace(2, 7, std::to_string(1000000 + i));
    records += record;
  }
  const std::string mapped = oldHead + records + "END\n";
  const std::string read = oldHead + "!" +
                           std::string(FileText::lineHoldLimit, 'x') + "\n" +
                           records + "END\n";
  for (const std::string& text : {mapped, read}) {
    for (const std::string word : {"shrank", "changed"}) {
      SCOPED_TRACE(word + (&text == &mapped ? " mapped" : " read"));
      TemporaryFolder folder;
      const fs::path in = folder.path() / "in.dat";
      writeFile(in, text);
      // Its time an hour back, so that the rewrite moves it for sure.
      fs::last_write_time(in, fs::last_write_time(in) - std::chrono::hours(1));
      std::string received;
      const ProcessResult run = runWhileWriting(
          VARNEL_CHECK_EXE, {"in.dat"}, folder.path(), folder.path() / "out",
          true,
          [&] {
            if (word == "shrank") {
              fs::resize_file(in, text.size() / 2);
            } else {
              std::fstream file(in, std::ios::binary | std::ios::in |
                                        std::ios::out);
              file.write(text.data(), 1);
            }
          },
          received);
      EXPECT_EQ(run.exitCode, 2);
      EXPECT_EQ(run.errors, "varnel-check: in.dat: error: the file " + word +
                                " while it was being checked\n");
      EXPECT_GT(received.size(), std::size_t{1} << 17);
    }
  }
}
#endif

TEST(CheckEndToEnd, AFileItMayNotReadGivesTheSystemsReason) {
  TemporaryFolder folder;
  writeFile(folder.path() / "locked.dat", "THERMO\n");
  fs::permissions(folder.path() / "locked.dat", fs::perms::none);
  const fs::path program = unprivilegedProgram(VARNEL_CHECK_EXE, folder.path());
  std::string why;
  const bool ran = runUnprivileged(folder.path(), [&] {
    expectRun(runProcess(program, {"locked.dat"}, folder.path()), 1,
              "locked.dat: error: cannot check the file: permission denied\n"
              "0 species, 1 errors, 0 warnings\n");
  }, why);
  if (!ran) GTEST_SKIP() << why;
}

// The lines of output that report an error of the code, by species.
std::multiset<std::string> speciesWithError(const std::string& output,
                                            const std::string& code) {
  // A multiset, so that a species reported twice does not compare equal to one reported once.
  std::multiset<std::string> species;
  std::istringstream lines(output);
  std::string line;
  while (std::getline(lines, line)) {
    // getline() splits at the newline and would leave a carriage return at the end, where the
    // closing bracket is looked for.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    // What is compared is the text right after the severity, so code has to be the beginning of a
    // message such as "no range covers 298.15 K", not a name like no-298-range.
    if (line.find(": error: " + code) == std::string::npos) continue;
    // Searches from the end, since the species stands last and the message before it may have
    // brackets of its own.
    const std::size_t open = line.rfind(" [");
    if (open == std::string::npos || line.back() != ']') continue;
    // Skips the blank and the opening bracket and leaves out the closing one. For a line of 15
    // characters that ends in " [ZZ]", open is 10, so 15 - 10 - 3 = 2 characters are taken from
    // index 12.
    species.insert(line.substr(open + 2, line.size() - open - 3));
  }
  return species;
}

TEST(CheckEndToEnd, RealFiles) {
  const fs::path shared = sharedDir();
  if (shared.empty()) GTEST_SKIP() << "no shared data beside the project";
  TemporaryFolder folder;
  const fs::path nasa = shared / "data" / "nasa-thermo.inp";

  // Every species Varnel stores without a range at 298.15 K is named, and
  // AL(L), the first in report order, as where the report stops.
  ThermoDatabase database;
  ASSERT_EQ(readThermoFile(database, nasa.string(), FileForm::newForm),
            StatusCode::ok);
  std::multiset<std::string> uncovered;
  for (const auto& [name, record] : database.species) {
    if (coveringRange(record, referenceTemperature) == nullptr) {
      uncovered.emplace(name);
    }
  }
  ASSERT_FALSE(uncovered.empty());
  const ProcessResult run = runCheck(folder.path(), {nasa.string(), "-new"});
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_EQ(speciesWithError(run.output, "no range covers 298.15 K"),
            uncovered);
  std::multiset<std::string> stopping;
  std::istringstream lines(run.output);
  for (std::string line; std::getline(lines, line);) {
    if (line.find("report stops here") == std::string::npos) continue;
    EXPECT_NE(line.find("after 7 rows"), std::string::npos) << line;
    stopping.insert(line.substr(line.rfind(" [") + 2, 5));
  }
  EXPECT_EQ(stopping, std::multiset<std::string>{"AL(L)"});

  // Read without -new, it is taken for what it is.
  const ProcessResult asOld = runCheck(folder.path(), {nasa.string()});
  EXPECT_NE(asOld.output.find(": error: the file looks like the new "
                              "(9-coefficient) form"),
            std::string::npos);

  // The combustion files read cleanly enough to make their whole reports.
  for (const char* file : {"gri30-thermo30.dat", "llnl-nc7h16-therm.dat"}) {
    SCOPED_TRACE(file);
    const ProcessResult clean =
        runCheck(folder.path(), {(shared / "data" / file).string()});
    EXPECT_EQ(clean.exitCode, 0);
    EXPECT_EQ(clean.output.find(": error: "), std::string::npos);
  }
}

}  // namespace
}  // namespace varnel::testing
