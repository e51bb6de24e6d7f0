#include <gtest/gtest.h>

#include <algorithm>
#include <istream>
#include <sstream>
#include <string>
#include <vector>

#include "check/finding_codes.h"
#include "check/file_text.h"
#include "check/read_log.h"
#include "convert/record_order.h"
#include "convert/repair_log.h"
#include "readers/thermo_reader.h"
#include "thermo/thermo_database.h"

// The canonical rewrite's light log of repairs against the plain way, the
// checker's log of the reading kept to the repair codes: the same repairs,
// texts, lines and columns, and the same first records, on records with
// every repair the readers make, many times over so that the threads share
// them out. The light log reads a FileText of whole lines, as the
// converter holds it, with its own cursor on each thread. Which repairs
// are certain and which are guesses.

namespace varnel {
namespace {

struct Logged {
  std::vector<Repair> repairs;
  std::vector<std::pair<std::string, std::size_t>> firstRecords;
  std::size_t duplicates = 0;
  std::size_t unnamed = 0;
};

bool isRepairCode(FindingCode code) {
  return findingKind(code).in(FindingGroup::repair);
}

Repair repairOf(const Finding& finding) {
  Repair repair;
  repair.line = finding.line;
  repair.column = finding.column;
  repair.code = findingKind(finding.code).name;
  repair.species = finding.species;
  repair.message = finding.message;
  return repair;
}

Logged plainWay(const std::string& text, FileForm form) {
  FileText raw;
  raw.assign(text);
  ReadLog log(form, raw);
  log.lookForRepairsOnly();
  ViewBuffer buffer(raw.bytes());
  std::istream bytes(&buffer);
  ThermoDatabase database;
  log.compareDuplicatesWith(database);
  EXPECT_EQ(readThermoStream(database, bytes, form, &log), StatusCode::ok);
  Logged logged;
  for (const Finding& finding : log.fileFindings) {
    if (isRepairCode(finding.code)) logged.repairs.push_back(repairOf(finding));
  }
  for (const LoggedRecord& record : log.records) {
    for (const Finding& finding : record.findings) {
      if (isRepairCode(finding.code)) {
        logged.repairs.push_back(repairOf(finding));
      }
    }
    if (record.outcome == RecordOutcome::duplicate) ++logged.duplicates;
    if (record.outcome == RecordOutcome::unnamed) ++logged.unnamed;
    if (record.outcome == RecordOutcome::stored) {
      logged.firstRecords.emplace_back(record.name, record.firstLine());
    }
  }
  std::stable_sort(
      logged.repairs.begin(), logged.repairs.end(),
      [](const Repair& a, const Repair& b) { return a.line < b.line; });
  return logged;
}

// The light log, reading text through FileText with sizeHint bytes known.
Logged repairLog(const std::string& text, FileForm form, unsigned jobs,
                 std::size_t sizeHint) {
  std::istringstream input(text);
  FileText file(FileText::wholeLines);
  EXPECT_EQ(file.readAll(input, sizeHint), 0);
  EXPECT_EQ(file.bytes(), text);
  // Its lines are the checker's.
  FileText raw;
  raw.assign(text);
  EXPECT_EQ(file.lineCount(), raw.lineCount());
  for (std::size_t n = 0; n <= raw.lineCount() + 1; ++n) {
    EXPECT_EQ(file.line(n), raw.line(n)) << n;
  }
  RecordOrder order;
  RepairLog log(form, file, order);
  ViewBuffer buffer(file.bytes());
  std::istream bytes(&buffer);
  ThermoDatabase database;
  EXPECT_EQ(readThermoStream(database, bytes, form, &log), StatusCode::ok);
  Logged logged;
  EXPECT_EQ(log.collectRepairs(jobs, logged.repairs), 0);
  for (const RecordOrder::FirstRecord& first : order.firstRecords) {
    logged.firstRecords.emplace_back(first.name, first.line);
  }
  logged.duplicates = order.duplicates;
  logged.unnamed = order.unnamed;
  return logged;
}

void expectSame(const Logged& plain, const Logged& light) {
  ASSERT_EQ(light.repairs.size(), plain.repairs.size());
  for (std::size_t i = 0; i < plain.repairs.size(); ++i) {
    const Repair& a = plain.repairs[i];
    const Repair& b = light.repairs[i];
    EXPECT_EQ(b.line, a.line) << i << " " << a.message;
    EXPECT_EQ(b.column, a.column) << i << " " << a.message;
    EXPECT_EQ(b.code, a.code) << i << " " << a.message;
    EXPECT_EQ(b.species, a.species) << i << " " << a.message;
    // The log words a duplicate of another fit without the difference the
    // checker gives.
    if (a.code != "duplicate") {
      EXPECT_EQ(b.message, a.message) << i;
    }
  }
  EXPECT_EQ(light.firstRecords, plain.firstRecords);
  EXPECT_EQ(light.duplicates, plain.duplicates);
  EXPECT_EQ(light.unnamed, plain.unnamed);
}

std::string named(std::string line, const std::string& name) {
  return name + line.substr(name.size());
}

// One block of old-form records with suffix in their names: a tab that
// moves text and one that does not, an exponent without its letter, blanks
// inside a number, a Fortran and a lower-case exponent, a short line, a
// carriage return and another control byte, a comment line inside a
// record, a record without a name and a duplicate; then a record whose
// only flaw is a line that ends inside its last number, one whose only
// flaw is blanks inside a number, and one with nothing to repair but
// carriage returns, which the log need not look at.
std::string oldBlock(const std::string& suffix) {
  const std::string a = "O2" + suffix, b = "CH4" + suffix;
  const std::string c = "N2" + suffix, d = "AR" + suffix, e = "H2" + suffix;
  // clang-format off
  return
      named("                  TPIS89O   2               G   200.000  3500.000  1000.000    1\n", a) +
      " 3.28253784E+00  1.48308754-03-7.5796  69E-07 2.09470555E-10-2.16717794E-14    2\n"
      "-1.08845772E+03\t5.45323129E+00 3.78245636E+00-2.99673416E-03 9.84730201E-06    3\r\n"
      "! a comment between the lines of a record\n"
      "-9.68129509E-09 3.24372837E-12-1.06394356E+03 3.65767573E+00\t  \n" +
      named("                  L 8/88C   1H   4          G   200.000  3500.000  1000.000    1\n", b) +
      " 7.48514950E-02 1.33909467D-02-5.73285809e-06 1.22292535E-09-1.01815230E-13    2\n"
      "-9.46834459E+03 1.84373180E+01 5.14987613E+00-1.36\x01" "709788E-02 4.9180\n"
      "-4.84743026E-08 1.66693956E-11-1.02466476E+04-4.64130376E+00                   4\n"
      "                  L 8/88C   1H   4          G   200.000  3500.000  1000.000    1\n"
      " 7.48514950E-02 1.33909467E-02-5.73285809E-06 1.22292535E-09-1.01815230E-13    2\n"
      "-9.46834459E+03 1.84373180E+01 5.14987613E+00-1.36709788E-02 4.91800599E-05    3\n"
      "-4.84743026E-08 1.66693956E-11-1.02466476E+04-4.64130376E+00                   4\n" +
      named("                  TPIS89O   2               G   200.000  3500.000  1000.000    1\n", a) +
      " 3.28253784E+00 1.48308754E-03-7.57966690E-07 2.09470555E-10-2.16717794E-14    2\n"
      "-1.08845772E+03 5.45323129E+00 3.78245636E+00-2.99673416E-03 9.84730201E-06    3\n"
      "-9.68129509E-09 3.24372837E-12-1.06394356E+03 3.65767573E+00                   4\n" +
      named("                  TPIS89N   2               G   200.000  3500.000  1000.000    1\n", c) +
      " 3.28253784E+00 1.48308754E-03-7.57966690E-07 2.09470555E-10-2.16717794E-14    2\n"
      "-1.08845772E+03 5.45323129E+00 3.78245636E+00-2.99673416E-03 9.84730201E-06    3\n"
      "-9.68129509E-09 3.24372837E-12-1.06394356E+03 3.6576\n" +
      named("                  TPIS89AR  1               G   200.000  3500.000  1000.000    1\n", d) +
      " 3.28253784E+00 1.48308754E-03-7.57966690E-07 2.09470555E-10-2.16717794E-14    2\n"
      "-1.08845772E+03 5.45323129E+00 3.78245636E+00-2.99673416E-03 9.84 30201E-06    3\n"
      "-9.68129509E-09 3.24372837E-12-1.06394356E+03 3.65767573E+00                   4\n" +
      named("                  TPIS89H   2               G   200.000  3500.000  1000.000    1\r\n", e) +
      " 3.28253784E+00 1.48308754E-03-7.57966690E-07 2.09470555E-10-2.16717794E-14    2\r\n"
      "-1.08845772E+03 5.45323129E+00 3.78245636E+00-2.99673416E-03 9.84730201E-06    3\r\n"
      "-9.68129509E-09 3.24372837E-12-1.06394356E+03 3.65767573E+00                   4\r\n";
  // clang-format on
}

// The same for the new form: a tab, blanks inside a number, lower-case and
// E exponents, a short line, a carriage return on every line, a record
// without a name and a duplicate; then a record with nothing to repair,
// one whose only flaw is a short line, and one whose only flaw is blanks
// inside a number.
std::string newBlock(const std::string& suffix) {
  const std::string name = "Ar" + suffix;
  // clang-format off
  const std::string intervals =
      "    200.000   1000.0007 -2.0 -1.0  0.0  1.0  2.0  3.0  4.0  0.0         6197.428\r\n"
      " 0.000000000D+00 0.000000000D+00 2.5000 0000D+00 0.000000000d+00 0.000000000D+00\r\n"
      " 0.000000000D+00 0.000000000D+00                -7.453750000D+02 4.379674910E+00\r\n"
      "   1000.000\t   6000.0007 -2.0 -1.0  0.0  1.0  2.0  3.0  4.0  0.0         6197.428\r\n"
      " 1.000000000D+03 0.000000000D+00 2.500000000D+00 0.000000000D+00 0.000000000D+00\r\n"
      " 0.000000000D+00 0.000000000D+00                -7.453750000D+02 4.3796\r\n";
  const std::string data =
      " 2 g 5/97 AR  1.00    0.00    0.00    0.00    0.00 0   39.9480000          0.000\r\n";
  std::string head = name;
  head.resize(18, ' ');
  const std::string clean =
      "    200.000   1000.0007 -2.0 -1.0  0.0  1.0  2.0  3.0  4.0  0.0         6197.428\r\n"
      " 0.000000000D+00 0.000000000D+00 2.500000000D+00 0.000000000D+00 0.000000000D+00\r\n"
      " 0.000000000D+00 0.000000000D+00                -7.453750000D+02 4.379674910E+00\r\n";
  std::string short_ = clean;
  short_.erase(short_.size() - 8, 6);  // the last line ends inside b2
  std::string blanks = clean;
  blanks[blanks.find("2.500000000D+00") + 3] = ' ';
  std::string clean1 = "Ne" + suffix, short1 = "Kr" + suffix,
              blanks1 = "Xe" + suffix;
  for (std::string* n : {&clean1, &short1, &blanks1}) n->resize(18, ' ');
  return head + "test remark\r\n" + data + intervals +
         "                  no name\r\n" + data + intervals +
         head + "again\r\n" + data + intervals +
         clean1 + "clean\r\n" + data + clean +
         clean + short1 + "short\r\n" + data + clean + short_ +
         blanks1 + "blanks\r\n" + data + blanks + clean;
  // clang-format on
}

TEST(RepairLog, FindsWhatTheCheckersLogFinds) {
  struct Case {
    FileForm form;
    std::string head;
    std::string (*block)(const std::string&);
  };
  const Case cases[] = {
      {FileForm::oldForm, "THERMO ALL\n   300.000\t 1000.000  5000.0-1\n",
       oldBlock},
      {FileForm::newForm,
       "thermo\r\n    200.00   1000.00   6000.00  20000.0   9/09/04\r\n",
       newBlock},
  };
  for (const Case& c : cases) {
    // One block, and enough of them for several threads' chunks.
    for (const int blocks : {1, 1500}) {
      std::string text = c.head;
      for (int i = 0; i < blocks; ++i) {
        std::string suffix = "_";
        suffix += std::to_string(i);
        text += c.block(suffix);
      }
      text += "END\n";
      const Logged plain = plainWay(text, c.form);
      ASSERT_GE(plain.repairs.size(), 6u * blocks);
      // Read with the size unknown, known, and known short of the end.
      const std::size_t hints[] = {0, text.size(), text.size() / 3};
      for (const unsigned jobs : {1u, 4u}) {
        for (const std::size_t hint : hints) {
          SCOPED_TRACE(std::to_string(blocks) + " blocks, " +
                       std::to_string(jobs) + " jobs, hint " +
                       std::to_string(hint));
          expectSame(plain, repairLog(text, c.form, jobs, hint));
        }
      }
    }
  }
}


// The repairs of a file of one record and a copy of it, each told certain
// or a guess: (code, kind) in line order.
std::vector<std::pair<std::string, RepairKind>> kindsOf(
    const std::string& text, FileForm form) {
  std::istringstream input(text);
  FileText file(FileText::wholeLines);
  EXPECT_EQ(file.readAll(input, text.size()), 0);
  RecordOrder order;
  RepairLog log(form, file, order);
  ViewBuffer buffer(file.bytes());
  std::istream bytes(&buffer);
  ThermoDatabase database;
  EXPECT_EQ(readThermoStream(database, bytes, form, &log), StatusCode::ok);
  std::vector<Repair> repairs;
  EXPECT_EQ(log.collectRepairs(1, repairs), 0);
  std::vector<std::pair<std::string, RepairKind>> kinds;
  for (const Repair& repair : repairs) {
    kinds.emplace_back(repair.code, repair.kind);
    // A guess says what it guesses; the others say nothing more.
    EXPECT_EQ(repair.guess.empty(), repair.kind != RepairKind::guess)
        << repair.message;
  }
  return kinds;
}

// A line of text with the characters from column on replaced by
// replacement (the rest of the line dropped when cut).
std::string edited(std::string line, std::size_t column,
                   const std::string& replacement, bool cut = false) {
  line.replace(column - 1, cut ? std::string::npos : replacement.size(),
               replacement);
  return line;
}

TEST(RepairLog, TellsCertainReadingsFromGuesses) {
  constexpr RepairKind certain = RepairKind::certain;
  constexpr RepairKind guess = RepairKind::guess;
  // clang-format off
  const std::string oldLines[] = {
      "AR                TPIS89AR  1               G   200.000  6000.000 1000.00      1",
      " 2.50000000E+00 0.00000000E+00-1.00000000E-07 0.00000000E+00 0.00000000E+00    2",
      "-7.45375000E+02 4.36600000E+00 2.50000000E+00 0.00000000E+00 0.00000000E+00    3",
      " 0.00000000E+00 0.00000000E+00-7.45375000E+02 4.36600000E+00                   4",
  };
  // clang-format on
  struct Case {
    const char* what;
    std::size_t line;  // 0-based in the record
    std::string text;
    std::vector<std::pair<std::string, RepairKind>> expected;
  };
  const Case oldCases[] = {
      {"no flaw but a Fortran and a lower-case exponent", 1,
       edited(oldLines[1], 1, " 2.50000000D+00 0.00000000e+00"), {}},
      {"no line number", 1, oldLines[1].substr(0, 75), {}},
      {"blanks around a number", 1,
       edited(oldLines[1], 1, "  2.500000E+00 0.00000E+00    "), {}},
      {"an exponent without its letter", 1,
       edited(oldLines[1], 31, "-1.000000000-07"),
       {{"repaired-number", certain}}},
      {"a field missing whole", 3, oldLines[3].substr(0, 45),
       {{"short-line", certain}}},
      {"a line that ends in blanks inside a field", 3,
       oldLines[3].substr(0, 46), {}},
      {"a tab that moves only the line number", 3,
       edited(oldLines[3], 61, "\t", true) + oldLines[3].substr(60),
       {{"tab", certain}}},
      {"blanks inside a number", 2,
       edited(oldLines[2], 31, " 2.5000 000E+00"),
       {{"repaired-number", guess}}},
      {"a blank for the exponent's sign", 2,
       edited(oldLines[2], 31, " 2.50000000E 00"),
       {{"repaired-number", guess}}},
      {"text after a number", 2, edited(oldLines[2], 31, " 2.50000000E+0x"),
       {{"unreadable-number", guess}}},
      {"a line cut inside a number", 3, oldLines[3].substr(0, 38),
       {{"short-line", guess}}},
      {"a tab at column 1 that moves a sign", 1,
       "\t" + oldLines[1].substr(1),
       {{"unreadable-number", guess}, {"tab", guess}}},
      {"a tab between numbers", 2,
       edited(oldLines[2], 31, "\t", true) + oldLines[2].substr(30),
       {{"tab", guess}}},
      {"a tab in the name, which moves the bounds", 0,
       "AR\t" + oldLines[0].substr(2), {{"tab", guess}}},
  };
  for (const Case& c : oldCases) {
    SCOPED_TRACE(c.what);
    std::string record;
    for (std::size_t i = 0; i < 4; ++i) {
      record += (i == c.line ? c.text : oldLines[i]) + "\n";
    }
    EXPECT_EQ(kindsOf("THERMO\n   300.000  1000.000  5000.000\n" + record +
                          "END\n",
                      FileForm::oldForm),
              c.expected);
  }

  // clang-format off
  const std::string newLines[] = {
      "Ar                Ref-Elm. Moore,1971. Gordon,1999.",
      " 2 g 5/97 AR  1.00    0.00    0.00    0.00    0.00 0   39.9480000          0.000",
      "    200.000   1000.0007 -2.0 -1.0  0.0  1.0  2.0  3.0  4.0  0.0         6197.428",
      " 0.000000000D+00 0.000000000D+00 2.500000000D+00 0.000000000D+00 0.000000000D+00",
      " 0.000000000D+00 0.000000000D+00                -7.453750000D+02 4.379674910D+00",
      "   1000.000   6000.0007 -2.0 -1.0  0.0  1.0  2.0  3.0  4.0  0.0         6197.428",
      " 0.000000000D+00 0.000000000D+00 2.500000000D+00 0.000000000D+00 0.000000000D+00",
      " 0.000000000D+00 0.000000000D+00                -7.453750000D+02 4.379674910D+00",
  };
  // clang-format on
  const Case newCases[] = {
      {"no flaw", 0, newLines[0], {}},
      {"b2 missing whole", 7, newLines[7].substr(0, 64),
       {{"short-line", certain}}},
      {"b2 cut", 7, newLines[7].substr(0, 70), {{"short-line", guess}}},
      {"blanks inside a number", 6,
       edited(newLines[6], 33, " 2.5000 0000D+00"),
       {{"unreadable-number", guess}}},
      {"a tab in the temperature line", 5,
       edited(newLines[5], 12, "\t", true) + newLines[5].substr(11),
       {{"tab", guess}}},
  };
  for (const Case& c : newCases) {
    SCOPED_TRACE(c.what);
    std::string record;
    for (std::size_t i = 0; i < std::size(newLines); ++i) {
      record += (i == c.line ? c.text : newLines[i]) + "\n";
    }
    EXPECT_EQ(kindsOf("THERMO\n    200.00   1000.00   6000.00  20000.0\n" +
                          record + "END\n",
                      FileForm::newForm),
              c.expected);
  }
}

// A dropped copy of the record before it is a note, a record of another
// fit a repair.
TEST(RepairLog, AnIdenticalDuplicateIsANote) {
  // clang-format off
  const std::string record =
      "AR                TPIS89AR  1               G   200.000  6000.000 1000.00      1\n"
      " 2.50000000E+00 0.00000000E+00 0.00000000E+00 0.00000000E+00 0.00000000E+00    2\n"
      "-7.45375000E+02 4.36600000E+00 2.50000000E+00 0.00000000E+00 0.00000000E+00    3\n"
      " 0.00000000E+00 0.00000000E+00-7.45375000E+02 4.36600000E+00                   4\n";
  // clang-format on
  std::string other = record;
  other.replace(other.find("4.36600000E+00"), 14, "4.36700000E+00");
  const std::string head = "THERMO\n   300.000  1000.000  5000.000\n";
  EXPECT_EQ(kindsOf(head + record + record + other + "END\n",
                    FileForm::oldForm),
            (std::vector<std::pair<std::string, RepairKind>>{
                {"duplicate-identical", RepairKind::note},
                {"duplicate", RepairKind::certain}}));
}

}  // namespace
}  // namespace varnel
