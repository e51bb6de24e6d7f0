/*
 * Checks what the thermo reader tells a DiagnosticsSink while it parses, for both file forms. Each
 * test builds a text in memory or takes an example file, passes it through readText into an empty
 * ThermoDatabase, and compares what RecordingSink kept with line numbers worked out by hand. The
 * tests cover the physical lines behind each record, the last event before a failing status, and
 * equal results with a sink and with a null one. Expected line numbers depend on the length of the
 * heads and sample records, so a change to those helpers shifts them.
 */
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
    // Only this event fills endsEarly, as record line, lines got and lines needed. It stays empty
    // otherwise, so a comparison with three numbers fails cleanly when the event never came.
    if (diagnostic.event == ReaderEvent::recordEndsEarly) {
      endsEarly = {diagnostic.recordLine, diagnostic.count, diagnostic.needed};
    }
  }
  void recordRead(const FramedRecord& record) override {
    // Line numbers and name are copied into owned containers, so the tests can look at them after
    // the read is over.
    records.push_back({{record.lineNumbers.begin(), record.lineNumbers.end()},
                       std::string(record.record.name),
                       record.outcome});
  }

  std::vector<ReaderEvent> events;
  std::vector<std::size_t> eventLines;
  std::vector<Record> records;
  std::vector<std::size_t> endsEarly;
};

const std::string oldHead = testing::oldFormHead();
const std::string newHead = testing::newFormHead();
using testing::sampleNewFormRecord;
using testing::unitOldFormRecord;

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
  std::string text = "! preamble\n" + oldHead + unitOldFormRecord("N2") +
                     unitOldFormRecord("N2") + unitOldFormRecord(" ") + "END\n";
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
      {"nothing after THERMO", true, "x\nthermo\n\n", ReaderEvent::noBoundsLine,
       3, StatusCode::noBoundsLine},
      {"old form ends inside a record", false,
       oldHead + unitOldFormRecord("N2") +
           unitOldFormRecord("O2").substr(0, 100),
       ReaderEvent::recordEndsEarly, 8, StatusCode::endsInsideRecord},
      {"new form ends inside a record", true,
       newHead + sampleNewFormRecord("N2").substr(0, 200),
       ReaderEvent::recordEndsEarly, 6, StatusCode::endsInsideRecord},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    ThermoDatabase database;
    RecordingSink sink;
    EXPECT_EQ(readText(c.newForm, c.text, database, &sink), c.status);
    // Stops the test here, since back() on an empty vector is undefined.
    ASSERT_FALSE(sink.events.empty());
    EXPECT_EQ(sink.events.back(), c.last);
    EXPECT_EQ(sink.eventLines.back(), c.line);
  }

  // How far the record got: the old form's three of four lines.
  RecordingSink sink;
  ThermoDatabase database;
  readText(false,
           oldHead + unitOldFormRecord("N2") +
               unitOldFormRecord("O2").substr(0, 200),
           database, &sink);
  EXPECT_EQ(sink.endsEarly, (std::vector<std::size_t>{7, 3, 4}));

  // A term count of 9 is told as a rejected record.
  RecordingSink rejected;
  ThermoDatabase other;
  EXPECT_EQ(readText(true,
                     newHead + sampleNewFormRecord("N2", "sample", '9') +
                         sampleNewFormRecord("O2"),
                     other, &rejected),
            StatusCode::tooManyTerms);
  // The O2 record after the rejected one is not reported: reading stops at the bad term count.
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
      {false, oldHead + unitOldFormRecord("B") + unitOldFormRecord(" ") +
                  unitOldFormRecord("A") + unitOldFormRecord("B")},
      {true, newHead + sampleNewFormRecord("X", "sample", '3') +
                 sampleNewFormRecord("X") + "END\n"},
  };
  // Duplicates, unnamed records and a lower term count are among the inputs, so the comparison
  // also covers records that are not stored.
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
    // Without this the test would also pass if the sink were never called.
    EXPECT_FALSE(sink.records.empty());
  }
}

}  // namespace
}  // namespace varnel
