#ifndef VARNEL_READERS_DIAGNOSTICS_H_
#define VARNEL_READERS_DIAGNOSTICS_H_

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "readers/first_lines.h"
#include "text/number_inspection.h"
#include "thermo/species_record.h"

namespace varnel {

// What a reader can tell a sink about the file it reads.
enum class ReaderEvent {
  headerLine,        // the THERMO line
  boundsLine,        // the line of default bounds after it; text: the line
  noHeaderLine,      // the input ended before a THERMO line; the load fails
  noBoundsLine,      // the input ended right after the THERMO line; fails
  endLine,           // the END line where a record would begin
  recordEndsEarly,   // the input ended inside a record; the load fails.
                     // count: lines read of the record, needed: its lines
  // What the checker's inspection of a record's fields finds
  // (check/record_inspection.h); the readers themselves report only the
  // framing above.
  repairedNumber,    // a field read only by a mend; text: the field
  unreadableNumber,  // a field that reads as other than its text says
  shortLine,         // a line that ends inside or before fields it should
                     // hold; column: one past its end; text: the line
  unknownElement,    // an element symbol the table lacks; text: the symbol
  oddAtomCount,      // an atom count that is not a whole number or is
                     // negative or blank (0 marks an unused field); text:
                     // the symbol, read: the count, value: the count stored
  badTermCount,      // a term count other than 1 to 8; value: the count
};

// One observation. Lines are numbered from 1 over the file's physical
// lines, columns from 1 on the line as the reader holds it (control bytes
// dropped); 0 means none. Views are valid only during the call.
struct ReaderDiagnostic {
  ReaderEvent event = ReaderEvent::headerLine;
  std::size_t line = 0;
  std::size_t column = 0;
  std::size_t recordLine = 0;  // first line of the record, 0 outside one
  std::string_view species;    // the record's name, empty when none
  std::string_view text;       // the field or line as it stands in the file
  std::string_view read;       // for repairedNumber: the text as read;
                               // for shortLine: what is left of a field
                               // the line ends inside, if any
  NumberIssue issue = NumberIssue::none;  // for the two number events
  double value = 0.0;          // what the field reads as
  // Which field: a name such as "coefficient", "low bound" or "atom count",
  // with its 1-based index among its kind and the 1-based interval it
  // belongs to (old form: 1 the lower, 2 the upper interval); 0 for none.
  std::string_view what;
  std::size_t index = 0;
  std::size_t interval = 0;
  std::size_t count = 0;
  std::size_t needed = 0;
};

// What became of a record the reader framed.
enum class RecordOutcome {
  stored,     // the first record of its name: in the database now
  duplicate,  // a record of its name was stored before; dropped
  unnamed,    // its name field is blank; skipped
  rejected,   // it cannot be stored (a term count above 8); the load fails
};

// One record as the reader framed it, after its decode.
struct FramedRecord {
  std::span<const std::string> lines;       // as the reader holds them
  std::span<const std::size_t> lineNumbers;  // physical line of each
  const SpeciesRecord& record;               // the decoded record
  RecordOutcome outcome = RecordOutcome::stored;
  // For a duplicate, the first line of the record of its name that was
  // stored; 0 otherwise.
  std::size_t keptLine = 0;
  // For a stored record, the database's own (record itself or its copy):
  // what the database looks up under its name, for as long as it holds
  // its records. nullptr otherwise, or where the reader does not tell.
  const SpeciesRecord* kept = nullptr;
};

// Receives what a reader sees while it frames and decodes a file. A reader
// given no sink does exactly the same work and calls nothing.
class DiagnosticsSink {
 public:
  virtual ~DiagnosticsSink() = default;

  // An observation; for the events that end the load it comes before the
  // reader returns -1.
  virtual void report(const ReaderDiagnostic& diagnostic) = 0;

  // Each record the reader framed, in file order, after its decode and the
  // observations on its fields; for a rejected record before the reader
  // returns -1.
  virtual void recordRead(const FramedRecord& record) = 0;

  // About how many records the reader will frame, when the sink knows (from
  // the file's size, say), so that the reader's tables are made once at
  // that size instead of grown; 0 when it does not. Only a hint: more or
  // fewer records give the same calls.
  virtual std::size_t recordsExpected() const { return 0; }
};

// What a reader tells its sink about each record it framed. It decides which
// record of a name is stored as the database does, the first one, and so
// keeps the first line of each name stored; without a sink it keeps and
// does nothing.
class RecordWatch {
 public:
  explicit RecordWatch(DiagnosticsSink* sink) : sink_(sink) {
    if (sink_ != nullptr) firstLines_.reserve(sink_->recordsExpected());
  }

  // The record was handed to the database, which holds it as kept: stored,
  // or a duplicate.
  void inserted(std::span<const std::string> lines,
                std::span<const std::size_t> lineNumbers,
                const SpeciesRecord& record, const SpeciesRecord& kept) {
    if (sink_ != nullptr) report(lines, lineNumbers, record, kept);
  }

  // The record was not handed on: unnamed or rejected.
  void passedOver(std::span<const std::string> lines,
                  std::span<const std::size_t> lineNumbers,
                  const SpeciesRecord& record, RecordOutcome outcome) {
    if (sink_ != nullptr) {
      sink_->recordRead({lines, lineNumbers, record, outcome});
    }
  }

 private:
  void report(std::span<const std::string> lines,
              std::span<const std::size_t> lineNumbers,
              const SpeciesRecord& record, const SpeciesRecord& kept);

  DiagnosticsSink* sink_;
  FirstLines firstLines_;
};

// Tells sink of event at a physical line.
void reportEvent(DiagnosticsSink& sink, ReaderEvent event, std::size_t line);

// Tells sink that the input ended inside the record that starts at
// recordLine, after linesRead of its needed lines; lastLine is the last
// line read.
void reportRecordEndsEarly(DiagnosticsSink& sink, std::size_t recordLine,
                           std::size_t lastLine, std::size_t linesRead,
                           std::size_t needed);

}  // namespace varnel

#endif  // VARNEL_READERS_DIAGNOSTICS_H_
