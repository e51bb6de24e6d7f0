#include <gtest/gtest.h>

#include <algorithm>
#include <istream>
#include <sstream>
#include <string>
#include <vector>

#include "check/finding_codes.h"
#include "check/raw_text.h"
#include "check/read_log.h"
#include "convert/file_text.h"
#include "convert/record_order.h"
#include "convert/repair_log.h"
#include "readers/thermo_reader.h"
#include "thermo/thermo_database.h"

// The canonical rewrite's light log of repairs against the plain way, the
// checker's log of the reading kept to the repair codes: the same repairs,
// texts, lines and columns, and the same first records, on records with
// every repair the readers make, many times over so that the threads share
// them out. FileText, which the light log reads through, against RawText.

namespace varnel {
namespace {

struct Logged {
  std::vector<Repair> repairs;
  std::vector<std::pair<std::string, std::size_t>> firstRecords;
  std::size_t duplicates = 0;
  std::size_t unnamed = 0;
};

bool isRepairCode(FindingCode code) {
  return code == FindingCode::repairedNumber ||
         code == FindingCode::shortLine || code == FindingCode::tab ||
         code == FindingCode::duplicate ||
         code == FindingCode::duplicateIdentical ||
         code == FindingCode::emptyName;
}

Repair repairOf(const Finding& finding) {
  return {finding.line, finding.column,
          std::string(findingKind(finding.code).name), finding.species,
          finding.message};
}

Logged plainWay(const std::string& text, FileForm form) {
  RawText raw;
  raw.assign(text);
  ReadLog log(form, raw);
  log.lookForRepairsOnly();
  ViewBuffer buffer(raw.bytes());
  std::istream bytes(&buffer);
  ThermoDatabase database;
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
  FileText file;
  EXPECT_EQ(file.readAll(input, sizeHint), 0);
  EXPECT_EQ(file.bytes(), text);
  // Its lines are the checker's.
  RawText raw;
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
    EXPECT_EQ(b.message, a.message) << i;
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

}  // namespace
}  // namespace varnel
