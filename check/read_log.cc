#include "check/read_log.h"

#include <algorithm>
#include <new>
#include <stdexcept>
#include <utility>

#include "check/event_findings.h"
#include "check/framing_slip.h"
#include "check/line_shape.h"
#include "check/duplicate_difference.h"
#include "check/message_text.h"
#include "check/record_inspection.h"
#include "readers/new_form_layout.h"
#include "readers/old_form_layout.h"
#include "readers/new_form_record.h"
#include "readers/old_form_record.h"
#include "text/line_helpers.h"
#include "text/number_inspection.h"

namespace varnel {

namespace {

// The electron is written as an element E in ionic species; the report has
// no slot for charge, so leaving it out is no loss.
constexpr std::string_view electronSymbol = "E";

// The bytes of a usual record: an old-form one is four lines of 80 columns;
// a new-form one of two intervals is eight (CR LF files end each with two
// bytes). Fewer bytes a record only make a table grow once more.
constexpr std::size_t usualOldFormRecordBytes = 4 * 81;
constexpr std::size_t usualNewFormRecordBytes = 8 * 82;
// The most records room is made for at once, so that a very large file
// does not ask for its whole list before it has shown its records.
constexpr std::size_t mostExpectedRecords = std::size_t{1} << 20;

std::string ordinalLine(std::size_t index) {
  return "line " + std::to_string(index + 1);
}

}  // namespace

ReadLog::ReadLog(FileForm form, const FileText& raw)
    : form_(form),
      newForm_(form == FileForm::newForm),
      tabLines_(raw.tabLines()),
      rawLines_(raw) {
  recordsExpected_ = std::min(
      mostExpectedRecords,
      raw.bytes().size() /
          (newForm_ ? usualNewFormRecordBytes : usualOldFormRecordBytes));
  // Room for half as many again, so that a file of smaller records is not
  // moved as the list grows: room not filled costs no memory.
  records.reserve(recordsExpected_ + recordsExpected_ / 2);
}

// Nothing sets the flag back, so the switch holds for the rest of the log's life.
void ReadLog::startOwnFraming() { ownFraming_ = true; }

// Events on the file's structure only note their line numbers and return; what leaves the switch
// by a break goes on to fieldFinding.
void ReadLog::report(const ReaderDiagnostic& d) {
  switch (d.event) {
    case ReaderEvent::headerLine:
      headerLine = d.line;
      return;
    case ReaderEvent::boundsLine:
      boundsLine = d.line;
      checkTab(d.line, {}, fileFindings);
      // The bounds inspection reports into this same log, so report is entered again from here.
      // That ends at once, as it sends number events only, not another boundsLine.
      inspectBoundsLine(*this, d.text, d.line,
                        newForm_ ? newFormBoundsLine : oldFormBoundsLine);
      return;
    case ReaderEvent::noHeaderLine:
      stopLine = d.line;
      return;
    case ReaderEvent::noBoundsLine:
      stopLine = d.line;
      return;
    case ReaderEvent::endLine:
      endLine = d.line;
      return;
    case ReaderEvent::recordEndsEarly:
      stopLine = d.line;
      stopRecordLine = d.recordLine;
      stopLinesRead = d.count;
      stopLinesNeeded = d.needed;
      return;
    case ReaderEvent::unknownElement:
      if (d.text == electronSymbol) return;
      break;
    default:
      break;
  }
  // Not each event makes a finding. A nonzero recordLine marks one inside a record, which is held
  // in pending_ because the record itself is logged only later, in recordRead.
  std::optional<Finding> finding = fieldFinding(d, form_);
  if (!finding) return;
  (d.recordLine != 0 ? pending_ : fileFindings).push_back(std::move(*finding));
}

// Looks at the raw line, since the reader's text has lost its tabs. Though const, it moves the
// cursor rawLines_, which is not for two threads, so it is called on the reader's thread and not
// from a worker.
void ReadLog::checkTab(std::size_t line, std::string_view species,
                       std::vector<Finding>& findings) const {
  const std::size_t column = shiftingTabColumn(rawLines_.line(line));
  if (column != 0) findings.push_back(tabFinding(line, column, species));
}

void ReadLog::checkTabs(const RecordLines& lines, std::string_view species,
                        std::vector<Finding>& findings) const {
  if (lines.empty()) return;
  auto tab = std::lower_bound(tabLines_.begin(), tabLines_.end(),
                              lines.front());
  // Both lists ascend: each line of the record is matched against the
  // tab lines from where the last match stopped.
  for (const std::size_t line : lines) {
    while (tab != tabLines_.end() && *tab < line) ++tab;
    if (tab == tabLines_.end()) return;
    if (*tab == line) checkTab(line, species, findings);
  }
}

void ReadLog::recordRead(const FramedRecord& framed) {
  LoggedRecord logged;
  logged.lineNumbers = RecordLines(framed.lineNumbers);
  logged.name = framed.record.name;
  logged.outcome = framed.outcome;
  logged.ownFraming = ownFraming_;
  logged.findings = std::move(pending_);
  pending_.clear();
  const std::size_t first = logged.firstLine();

  // What the record's fields and text hold come first (made here or on a
  // worker), then what became of the record.
  RecordFindings made;
  if (framed.outcome == RecordOutcome::unnamed) {
    made.closing.push_back(emptyNameFinding(first, form_));
  } else {
    checkTabs(logged.lineNumbers, logged.name, made.tabs);
    // The framer, Varnel's reader or the checker's own, decided which
    // record of a name is kept.
    if (framed.outcome == RecordOutcome::duplicate) {
      Finding finding = duplicateFinding(first, logged.name, framed.keptLine);
      if (const SpeciesRecord* kept =
              keptRecordOf(logged.name, framed.keptLine)) {
        describeDuplicate(compareDuplicate(*kept, framed.record),
                          framed.keptLine, finding);
      }
      logged.identicalDuplicate =
          finding.code == FindingCode::duplicateIdentical;
      made.closing.push_back(std::move(finding));
    }
  }

  if (framed.outcome == RecordOutcome::rejected && !ownFraming_) {
    stopLine = logged.lineNumbers.empty() ? 0 : logged.lineNumbers.back();
    stopRecordLine = first;
  }
  if (ownFraming_) {
    logged.decoded = std::make_unique<SpeciesRecord>(framed.record);
  } else if (framed.outcome != RecordOutcome::unnamed) {
    ++namedRecords;
  }
  const SlipWatch watch =
      slip.line == 0 ? slipWatchFor(framed) : SlipWatch::none;
  const std::size_t index = records.size();
  records.push_back(std::move(logged));
  if (pool_ == nullptr || pool_->workers() == 0) {
    inspectRecordText(framed, form_, !repairsOnly_, made);
    made.slip = seenSlip(framed.lines, watch);
    complete(index, made);
    return;
  }
  if (queue_ == nullptr) useWorkers(*pool_);
  const RunStatus status = queue_->push(index, framed, !repairsOnly_, watch,
                                        std::move(made), done_);
  if (!done_.empty() || status != RunStatus::ok) completeAll(status, done_);
}

void ReadLog::useWorkers(WorkerPool& pool) {
  pool_ = &pool;
  if (pool.workers() > 0) {
    queue_ = std::make_unique<InspectionQueue>(pool, form_);
    done_.reserve(InspectionQueue::batchSize);
  }
}

void ReadLog::finish() {
  if (queue_ == nullptr) return;
  const RunStatus status = queue_->finish(done_);
  completeAll(status, done_);
  // The batches' room is given back before the rest of the check; records
  // that come later (the checker's own framing) queue afresh.
  queue_.reset();
  std::vector<InspectionQueue::Done>().swap(done_);
}

void ReadLog::completeAll(RunStatus status,
                          std::vector<InspectionQueue::Done>& done) {
  if (status == RunStatus::outOfMemory) throw std::bad_alloc();
  if (status == RunStatus::failed) {
    throw std::runtime_error("a record's inspection failed");
  }
  for (InspectionQueue::Done& record : done) {
    complete(record.index, *record.found);
  }
  done.clear();
}

void ReadLog::complete(std::size_t index, RecordFindings& found) {
  noteSlip(found.slip, index);
  LoggedRecord& logged = records[index];
  found.appendTo(logged.findings);
  if (logged.ownFraming || logged.outcome == RecordOutcome::unnamed) return;
  for (const Finding& finding : logged.findings) {
    if (finding.code == FindingCode::unreadableNumber) {
      ++recordsWithUnreadableNumbers;
      break;
    }
  }
}

const SpeciesRecord* ReadLog::keptRecordOf(std::string_view name,
                                           std::size_t keptLine) const {
  if (database_ == nullptr) return nullptr;
  if (ownFraming_) {
    // Varnel read some records out of step, and what it stored under the
    // name may be another record: the kept one is the logged record at
    // keptLine, decoded if the checker framed it.
    for (; recordsIndexed_ < records.size(); ++recordsIndexed_) {
      recordAtLine_.try_emplace(records[recordsIndexed_].firstLine(),
                                recordsIndexed_);
    }
    const auto at = recordAtLine_.find(keptLine);
    if (at != recordAtLine_.end()) {
      for (std::size_t i = at->second; i < records.size(); ++i) {
        const LoggedRecord& logged = records[i];
        if (logged.firstLine() != keptLine || logged.name != name) continue;
        if (logged.ownFraming) return logged.decoded.get();
        break;
      }
    }
  }
  return database_->species.lookupWhileStoring(name);
}

SlipWatch ReadLog::slipWatchFor(const FramedRecord& framed) {
  if (ownFraming_) return SlipWatch::none;
  if (newForm_) return SlipWatch::intervalShape;
  // Only a file whose first record numbers its lines is watched.
  if (records.empty()) {
    markersInUse_ =
        !framed.lines.empty() && oldFormLineMarker(framed.lines[0]) == 1;
  }
  return markersInUse_ ? SlipWatch::lineMarkers : SlipWatch::none;
}

void ReadLog::noteSlip(const SlipSeen& seen, std::size_t index) {
  if (!seen.found || slip.line != 0) return;
  const LoggedRecord& logged = records[index];
  const std::size_t first = logged.firstLine();
  const std::size_t i = seen.line;
  if (!newForm_) {
    const int expected = static_cast<int>(i) + 1;
    slip.line = logged.lineNumbers[i];
    slip.recordIndex = index;
    slip.message =
        "line " + std::to_string(slip.line) + " is numbered " +
        std::to_string(seen.marker) + " in column 80 but is read as " +
        ordinalLine(i) + " of the record at line " + std::to_string(first) +
        (seen.marker == 1        ? ": that record lacks a line"
         : seen.marker < expected ? ": that record has a line too many"
                                  : ": a line is missing before it");
    return;
  }

  // New form: the name line must not be an interval's temperature line, and
  // each interval the count places must begin with one.
  if (i == 0) {
    slip.line = first;
    slip.recordIndex = index > 0 ? index - 1 : 0;
    const std::size_t previous =
        index > 0 ? records[index - 1].firstLine() : first;
    slip.message = "line " + std::to_string(first) +
                   " is a temperature line but is read as the name line of "
                   "a record: the record at line " +
                   std::to_string(previous) +
                   " has more intervals than its count says";
    return;
  }
  slip.line = logged.lineNumbers[i];
  slip.recordIndex = index;
  const std::size_t interval =
      (i - newFormHeadLines) / newFormLinesPerInterval + 1;
  slip.message = "line " + std::to_string(slip.line) +
                 " is read as the temperature line of interval " +
                 std::to_string(interval) + " of the record at line " +
                 std::to_string(first) +
                 " but is none: that record has fewer intervals than "
                 "its count says";
}

}  // namespace varnel
