/*
 * Turns each record's outcome into a list entry, a count or the stop line, which a diagnostic can
 * also set.
 */
#include "convert/record_order.h"

namespace varnel {

void RecordOrder::report(const ReaderDiagnostic& diagnostic) {
  if (diagnostic.event == ReaderEvent::recordEndsEarly) {
    stopRecordLine = diagnostic.recordLine;
  }
}

void RecordOrder::recordRead(const FramedRecord& record) {
  switch (record.outcome) {
    case RecordOutcome::stored:
      // Append only: RepairLog indexes this list from where it last stopped, so entries put in
      // earlier would be missed.
      firstRecords.push_back(
          {std::string(record.record.name),
           record.lineNumbers.empty() ? 0 : record.lineNumbers.front(),
           record.kept});
      break;
    case RecordOutcome::duplicate:
      ++duplicates;
      break;
    case RecordOutcome::unnamed:
      ++unnamed;
      break;
    case RecordOutcome::rejected:
      // Without line numbers this stays 0, which reads as no stop.
      stopRecordLine =
          record.lineNumbers.empty() ? 0 : record.lineNumbers.front();
      break;
  }
}

}  // namespace varnel
