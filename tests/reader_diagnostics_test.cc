#include "readers/diagnostics.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include "readers/thermo_reader.h"
#include "report/list_report.h"
#include "test_support.h"

namespace varnel {
namespace {

using testing::examplesDir;
using testing::readFile;

// Keeps what a reader tells it, in order.
class RecordingSink : public DiagnosticsSink {
 public:
  struct Record {
    std::vector<std::size_t> lines;
    std::string name;
    RecordOutcome outcome;
  };

  void report(const ReaderDiagnostic& diagnostic) override {
    events.push_back(diagnostic.event);
    eventLines.push_back(diagnostic.line);
    if (diagnostic.event == ReaderEvent::recordEndsEarly) {
      endsEarly = {diagnostic.recordLine, diagnostic.count, diagnostic.needed};
    }
  }
  void recordRead(const FramedRecord& record) override {
    records.push_back({{record.lineNumbers.begin(), record.lineNumbers.end()},
                       std::string(record.record.name),
                       record.outcome});
  }

  std::vector<ReaderEvent> events;
  std::vector<std::size_t> eventLines;
  std::vector<Record> records;
  std::vector<std::size_t> endsEarly;
};

const std::string oldHead = "THERMO\n   300.000  1000.000  5000.000\n";

std::string oldRecord(const std::string& name) {
  std::string first =
      "                  TEST  N   2               G   200.000  6000.000 1000.00      1\n";
  first.replace(0, name.size(), name);
  return first +
         " 1.00000000E+00 0.00000000E+00 0.00000000E+00 0.00000000E+00 0.00000000E+00    2\n"
         " 0.00000000E+00-5.00000000E+00 1.00000000E+00 0.00000000E+00 0.00000000E+00    3\n"
         " 0.00000000E+00 0.00000000E+00 0.00000000E+00-5.00000000E+00                   4\n";
}

const std::string newHead =
    "thermo\n   200.000  1000.000  6000.000 20000.000   12/20/26\n";

std::string newRecord(const std::string& name, char termCount = '7') {
  std::string tLine =
      "    200.000   6000.0007 -2.0 -1.0  0.0  1.0  2.0  3.0  4.0  0.0         8670.000\n";
  tLine[22] = termCount;
  return name + std::string(15 - name.size(), ' ') + "sample\n" +
         " 1 VNL26  N   2.00    0.00    0.00    0.00    0.00 0   28.0134000          0.000\n" +
         tLine +
         " 0.000000000D+00 0.000000000D+00 3.500000000D+00 0.000000000D+00 0.000000000D+00\n"
         " 0.000000000D+00 0.000000000D+00                -1.000000000D+03 4.000000000D+00\n";
}

StatusCode readText(bool newForm, const std::string& text,
                    ThermoDatabase& database,
             DiagnosticsSink* sink) {
  std::istringstream input(text);
  return readThermoStream(
      database, input, newForm ? FileForm::newForm : FileForm::oldForm, sink);
}

TEST(ReaderDiagnostics, RecordsComeWithTheirPhysicalLines) {
  // Line 1 is a comment, the record's lines 2 and 3 have a blank line and a
  // comment between them, and lines end in CR LF.
  std::string text = "! preamble\n" + oldHead + oldRecord("N2") +
                     oldRecord("N2") + oldRecord(" ") + "END\n";
  text.insert(text.find(" 0.00000000E+00-5"), "\n! note\n");
  std::string crlf;
  for (const char c : text) {
    if (c == '\n') crlf += '\r';
    crlf += c;
  }
  ThermoDatabase database;
  RecordingSink sink;
  ASSERT_EQ(readText(false, crlf, database, &sink), StatusCode::ok);
  ASSERT_EQ(sink.records.size(), 3u);
  EXPECT_EQ(sink.records[0].lines, (std::vector<std::size_t>{4, 5, 8, 9}));
  EXPECT_EQ(sink.records[0].outcome, RecordOutcome::stored);
  EXPECT_EQ(sink.records[1].lines,
            (std::vector<std::size_t>{10, 11, 12, 13}));
  EXPECT_EQ(sink.records[1].outcome, RecordOutcome::duplicate);
  EXPECT_EQ(sink.records[2].outcome, RecordOutcome::unnamed);
  EXPECT_EQ(sink.events.front(), ReaderEvent::headerLine);
  EXPECT_EQ(sink.eventLines.front(), 2u);
  EXPECT_EQ(sink.events.back(), ReaderEvent::endLine);
  EXPECT_EQ(sink.eventLines.back(), 18u);
}

TEST(ReaderDiagnostics, SinkHearsWhyBeforeTheReaderFails) {
  struct Case {
    const char* label;
    bool newForm;
    std::string text;
    ReaderEvent last;
    std::size_t line;
    StatusCode status;
  };
  const Case cases[] = {
      {"no THERMO line", false, "preamble\n THERMO\n",
       ReaderEvent::noHeaderLine, 2, StatusCode::noThermoLine},
      {"nothing after THERMO", true, "x\nthermo\n\n",
       ReaderEvent::noBoundsLine, 3, StatusCode::noBoundsLine},
      {"old form ends inside a record", false,
       oldHead + oldRecord("N2") + oldRecord("O2").substr(0, 100),
       ReaderEvent::recordEndsEarly, 8, StatusCode::endsInsideRecord},
      {"new form ends inside a record", true,
       newHead + newRecord("N2").substr(0, 200), ReaderEvent::recordEndsEarly,
       6, StatusCode::endsInsideRecord},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    ThermoDatabase database;
    RecordingSink sink;
    EXPECT_EQ(readText(c.newForm, c.text, database, &sink), c.status);
    ASSERT_FALSE(sink.events.empty());
    EXPECT_EQ(sink.events.back(), c.last);
    EXPECT_EQ(sink.eventLines.back(), c.line);
  }

  // How far the record got: the old form's three of four lines.
  RecordingSink sink;
  ThermoDatabase database;
  readText(false, oldHead + oldRecord("N2") + oldRecord("O2").substr(0, 200),
           database, &sink);
  EXPECT_EQ(sink.endsEarly, (std::vector<std::size_t>{7, 3, 4}));

  // A term count of 9 is told as a rejected record.
  RecordingSink rejected;
  ThermoDatabase other;
  EXPECT_EQ(readText(true, newHead + newRecord("N2", '9') + newRecord("O2"),
                     other, &rejected),
            StatusCode::tooManyTerms);
  ASSERT_EQ(rejected.records.size(), 1u);
  EXPECT_EQ(rejected.records[0].outcome, RecordOutcome::rejected);
  EXPECT_EQ(rejected.records[0].lines.front(), 3u);
}

// What a reader stores, and so Varnel's report, is the same with a sink and
// without.
TEST(ReaderDiagnostics, SinkChangesNothingRead) {
  const struct {
    bool newForm;
    std::string text;
  } inputs[] = {
      {false, readFile(examplesDir() / "combustion-sample.dat")},
      {true, readFile(examplesDir() / "air-sample.inp")},
      {false, oldHead + oldRecord("B") + oldRecord(" ") + oldRecord("A") +
                  oldRecord("B")},
      {true, newHead + newRecord("X", '3') + newRecord("X") + "END\n"},
  };
  for (const auto& input : inputs) {
    ThermoDatabase plain;
    ThermoDatabase watched;
    RecordingSink sink;
    ASSERT_EQ(readText(input.newForm, input.text, plain, nullptr), StatusCode::ok);
    ASSERT_EQ(readText(input.newForm, input.text, watched, &sink), StatusCode::ok);
    std::ostringstream plainReport;
    std::ostringstream watchedReport;
    writeListReport(plainReport, plain);
    writeListReport(watchedReport, watched);
    EXPECT_EQ(watchedReport.str(), plainReport.str());
    EXPECT_EQ(watched.intervalBounds, plain.intervalBounds);
    EXPECT_EQ(watched.headerNote, plain.headerNote);
    EXPECT_FALSE(sink.records.empty());
  }
}

}  // namespace
}  // namespace varnel
