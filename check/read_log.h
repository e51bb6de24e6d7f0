#ifndef VARNEL_CHECK_READ_LOG_H_
#define VARNEL_CHECK_READ_LOG_H_

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "check/checker.h"
#include "check/inspection_queue.h"
#include "check/file_text.h"
#include "check/record_lines.h"
#include "check/worker_pool.h"
#include "readers/diagnostics.h"
#include "thermo/species_record.h"
#include "thermo/thermo_database.h"

namespace varnel {

// A record as it was framed, and what was found in its fields and lines.
struct LoggedRecord {
  RecordLines lineNumbers;  // physical line of each record line
  std::string name;         // empty when the name is blank
  RecordOutcome outcome = RecordOutcome::stored;
  bool ownFraming = false;  // framed by the checker, not by Varnel's reader
  // A duplicate identical to the record kept (its finding is a note).
  bool identicalDuplicate = false;
  // Taken by the check (checker.cc) once the reading is over.
  std::vector<Finding> findings;
  // For a record of the checker's own framing, the record as decoded.
  std::unique_ptr<SpeciesRecord> decoded;

  std::size_t firstLine() const {
    return lineNumbers.empty() ? 0 : lineNumbers.front();
  }
};

// The first place where Varnel's framing of records and the file's own
// layout part: from there on Varnel reads records out of step.
struct FramingSlip {
  std::size_t line = 0;         // 0 when none was found
  std::size_t recordIndex = 0;  // the first logged record read out of step
  std::string message;          // what the line is and what it is read as
};

// Collects what a reader reports and turns it into findings: the findings
// on fields go with their record, so that those of records read out of
// step can be set aside. Also watches the framing for the place where it
// slips: column-80 line markers (old form) or the shape of the lines that
// the interval counts place (new form).
class ReadLog : public DiagnosticsSink {
 public:
  // raw holds the file the reader reads, for looking at lines as they stand.
  ReadLog(FileForm form, const FileText& raw);

  void report(const ReaderDiagnostic& diagnostic) override;
  void recordRead(const FramedRecord& record) override;
  // From the size of the file: records of the form's usual size.
  std::size_t recordsExpected() const override { return recordsExpected_; }

  // Records reported from now on are of the checker's own framing: they are
  // kept with their decoded record and not watched for slips.
  void startOwnFraming();

  // From now on records are not checked for text the readers leave unread
  // or for missing elements (check/record_text_checks.h), and their element
  // fields are not judged: for a caller that wants only what the readers
  // repaired, which those checks never find.
  void lookForRepairsOnly() { repairsOnly_ = true; }

  FileForm form() const { return form_; }
  // From now on a duplicate is compared with the record Varnel keeps, which
  // database holds (or, in the checker's own framing, an earlier record of
  // it): identical ones become notes, and the warning on another fit gives
  // the largest difference. database must outlive the log.
  void compareDuplicatesWith(const ThermoDatabase& database) {
    database_ = &database;
  }

  bool newForm() const { return form_ == FileForm::newForm; }

  // From now on the text of each record is inspected on pool's workers
  // (when it has any), in batches, while the reader goes on; pool must
  // outlive the log. Call finish() before looking at records' findings or
  // the counts below.
  void useWorkers(WorkerPool& pool);
  // Waits for the records queued, adds their findings and gives back the
  // queue's room (records logged later queue afresh). Throws
  // std::bad_alloc when a worker ran out of memory.
  void finish();

  // Lines of the THERMO line, the default bounds and the END line; 0 for
  // none.
  std::size_t headerLine = 0;
  std::size_t boundsLine = 0;
  std::size_t endLine = 0;
  // Where Varnel's reader gave up, when it did (it returns why).
  std::size_t stopLine = 0;        // the last line read when it stopped
  std::size_t stopRecordLine = 0;  // first line of the record it stopped in
  std::size_t stopLinesRead = 0;   // of that record
  std::size_t stopLinesNeeded = 0;
  std::vector<LoggedRecord> records;
  std::vector<Finding> fileFindings;  // on lines outside records
  FramingSlip slip;
  // Records of Varnel's framing that have a name, and those of them with a
  // number that does not read as written: a file read in the wrong form
  // has many.
  std::size_t namedRecords = 0;
  std::size_t recordsWithUnreadableNumbers = 0;

 private:
  // Adds a tab finding when physical line `line` has a tab that moves text.
  void checkTab(std::size_t line, std::string_view species,
                std::vector<Finding>& findings) const;
  // checkTab on each of a record's lines that holds a tab.
  void checkTabs(const RecordLines& lines, std::string_view species,
                 std::vector<Finding>& findings) const;
  // Adds the findings of record index, and counts it among the records
  // with unreadable numbers when it is one.
  void complete(std::size_t index, RecordFindings& found);
  void completeAll(RunStatus status, std::vector<InspectionQueue::Done>& done);
  // How the record about to be logged is watched for a slip of Varnel's
  // framing.
  SlipWatch slipWatchFor(const FramedRecord& record);
  // Notes the slip seen in the record of that index, when it is the first.
  void noteSlip(const SlipSeen& seen, std::size_t index);

  // The record Varnel keeps for the name of a duplicate, that of the
  // record at keptLine, or nullptr.
  const SpeciesRecord* keptRecordOf(std::string_view name,
                                    std::size_t keptLine) const;

  FileForm form_;
  bool newForm_;
  // The file's lines as they stand, which the tabs are looked for in: they
  // come one after another.
  const std::vector<std::size_t>& tabLines_;
  mutable LineCursor rawLines_;
  const ThermoDatabase* database_ = nullptr;
  bool ownFraming_ = false;
  bool repairsOnly_ = false;
  bool markersInUse_ = false;
  std::vector<Finding> pending_;  // of the record being read
  std::size_t recordsExpected_ = 0;
  WorkerPool* pool_ = nullptr;
  std::unique_ptr<InspectionQueue> queue_;  // made when pool_ has workers
  // What the queue hands back, its room kept from batch to batch.
  std::vector<InspectionQueue::Done> done_;
  // While the checker frames the records itself, the first logged record
  // of each first line, for keptRecordOf: brought up to date over the
  // records logged since at each call, so that a file of many duplicates
  // does not cost a walk of every record each.
  mutable std::unordered_map<std::size_t, std::size_t> recordAtLine_;
  mutable std::size_t recordsIndexed_ = 0;
};

}  // namespace varnel

#endif  // VARNEL_CHECK_READ_LOG_H_
