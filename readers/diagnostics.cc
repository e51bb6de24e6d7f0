/*
 * Builds what readers pass to their sink: the outcome of each record handed to the database, and
 * events of the file's framing. Fields an event does not set keep their defaults.
 */
#include "readers/diagnostics.h"


namespace varnel {

void RecordWatch::report(std::span<const std::string> lines,
                         std::span<const std::size_t> lineNumbers,
                         const SpeciesRecord& record,
                         const SpeciesRecord& kept) {
  const std::size_t first = lineNumbers.empty() ? 0 : lineNumbers.front();
  const auto [isNew, keptLine] = firstLines_.add(record.name, first);
  if (isNew) {
    sink_->recordRead(
        {lines, lineNumbers, record, RecordOutcome::stored, 0, &kept});
  } else {
    sink_->recordRead({lines, lineNumbers, record, RecordOutcome::duplicate,
                       keptLine});
  }
}

void reportEvent(DiagnosticsSink& sink, ReaderEvent event, std::size_t line) {
  ReaderDiagnostic diagnostic;
  diagnostic.event = event;
  diagnostic.line = line;
  sink.report(diagnostic);
}

void reportRecordEndsEarly(DiagnosticsSink& sink, std::size_t recordLine,
                           std::size_t lastLine, std::size_t linesRead,
                           std::size_t needed) {
  ReaderDiagnostic diagnostic;
  diagnostic.event = ReaderEvent::recordEndsEarly;
  diagnostic.line = lastLine;
  diagnostic.recordLine = recordLine;
  diagnostic.count = linesRead;
  diagnostic.needed = needed;
  sink.report(diagnostic);
}

}  // namespace varnel
