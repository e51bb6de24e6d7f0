/*
 * Copies framed records into two batches and has pool threads turn one batch into findings while
 * the caller fills the other. push writes to batches_[filling_]; when that is full, collect waits
 * for the batch in flight and hands out its findings, launch starts the full one, and filling_
 * flips. This order matters, because collect takes batches_[1 - filling_] to be the batch in
 * flight. finish runs a partly filled batch through the same steps.
 */
#include "check/inspection_queue.h"

#include <algorithm>
#include <iterator>
#include <span>
#include <string_view>
#include <utility>

#include "check/event_findings.h"
#include "check/record_inspection.h"
#include "check/record_text_checks.h"

namespace varnel {

namespace {

// The electron is written as an element E in ionic species; the report has
// no slot for charge, so leaving it out is no loss.
constexpr std::string_view electronSymbol = "E";

// Turns the inspection's observations into findings.
class FieldFindings : public DiagnosticsSink {
 public:
  FieldFindings(FileForm form, std::vector<Finding>& findings)
      : form_(form), findings_(findings) {}

  void report(const ReaderDiagnostic& d) override {
    if (d.event == ReaderEvent::unknownElement && d.text == electronSymbol) {
      return;
    }
    std::optional<Finding> finding = fieldFinding(d, form_);
    if (finding) findings_.push_back(std::move(*finding));
  }
  void recordRead(const FramedRecord&) override {}

 private:
  FileForm form_;
  std::vector<Finding>& findings_;
};

// Copies into to what inspectRecordText reads of a decoded record, the
// name, the composition and the term counts, and no coefficients: a copy of
// the whole record cost the reader's thread as much as its lines.
void copyInspectedParts(const SpeciesRecord& from, SpeciesRecord& to) {
  to.name = from.name;
  to.composition = from.composition;
  to.ranges.resize(from.ranges.size());
  for (std::size_t i = 0; i < from.ranges.size(); ++i) {
    to.ranges[i].termCount = from.ranges[i].termCount;
  }
}

}  // namespace

bool inspectionOnWorkersPays(unsigned jobs, unsigned cores) {
  constexpr unsigned leastCores = 4;
  // An unknown core count passes as enough: 4 jobs give true on 0 or 4 cores and false on 2.
  return jobs > 1 && (cores == 0 || cores >= leastCores);
}

void RecordFindings::appendTo(std::vector<Finding>& findings) {
  // Moving the findings out leaves the lists at their old length, so a list used again has to be
  // cleared first, as push does.
  for (std::vector<Finding>* part : {&fields, &tabs, &text, &closing}) {
    findings.insert(findings.end(), std::make_move_iterator(part->begin()),
                    std::make_move_iterator(part->end()));
  }
}

void inspectRecordText(const FramedRecord& framed, FileForm form, bool full,
                       RecordFindings& found) {
  // The sink appends to found.fields and clears nothing, so findings already there stay ahead of
  // the new ones.
  FieldFindings sink(form, found.fields);
  if (form == FileForm::newForm) {
    inspectNewFormRecord(framed.lines, framed.lineNumbers, sink, full);
  } else {
    inspectOldFormRecord(framed.lines, framed.lineNumbers, sink, full);
  }
  if (full && framed.outcome != RecordOutcome::unnamed) {
    checkRecordText(framed, form, found.text);
  }
}

InspectionQueue::InspectionQueue(WorkerPool& pool, FileForm form)
    : pool_(pool), form_(form) {}

InspectionQueue::~InspectionQueue() {
  // The running tasks hold this and a reference into batches_, so neither may go before they end.
  if (inFlight_) pool_.wait();
}

RunStatus InspectionQueue::push(std::size_t index, const FramedRecord& framed,
                                bool full, SlipWatch watch,
                                RecordFindings&& made,
                                std::vector<Done>& done) {
  Batch& batch = batches_[filling_];
  // A slot is added only when none is left from earlier use; collect sets size to 0 but keeps the
  // slots.
  if (batch.records.size() == batch.size) batch.records.emplace_back();
  Queued& queued = batch.records[batch.size++];
  queued.index = index;
  // Grown but never shrunk, since shrinking would destroy strings whose room a longer record could
  // use again.
  if (queued.lines.size() < framed.lines.size()) {
    queued.lines.resize(framed.lines.size());
  }
  queued.lineCount = framed.lines.size();
  for (std::size_t i = 0; i < framed.lines.size(); ++i) {
    queued.lines[i].assign(framed.lines[i]);
  }
  queued.lineNumbers.assign(framed.lineNumbers.begin(),
                            framed.lineNumbers.end());
  copyInspectedParts(framed.record, queued.record);
  queued.outcome = framed.outcome;
  queued.keptLine = framed.keptLine;
  queued.full = full;
  queued.watch = watch;
  // The slot's lists keep their room: the worker fills them again.
  for (auto [to, from] : {std::pair{&queued.found.fields, &made.fields},
                          std::pair{&queued.found.tabs, &made.tabs},
                          std::pair{&queued.found.text, &made.text},
                          std::pair{&queued.found.closing, &made.closing}}) {
    // Clearing and inserting keeps the slot's own buffer; assigning the whole list by move would
    // replace it with made's.
    to->clear();
    to->insert(to->end(), std::make_move_iterator(from->begin()),
               std::make_move_iterator(from->end()));
  }
  queued.found.slip = made.slip;
  // The first 1023 pushes end here; the 1024th starts a batch with none to wait for, and the
  // 2048th delivers that batch.
  if (batch.size < batchSize) return RunStatus::ok;

  // This is the earlier batch's status; the batch launched next gives its own at a later collect.
  const RunStatus status = collect(done);
  launch(batch);
  filling_ = 1 - filling_;
  return status;
}

RunStatus InspectionQueue::finish(std::vector<Done>& done) {
  // The batch in flight holds the older records, so it is collected before the partly filled one.
  RunStatus status = collect(done);
  Batch& batch = batches_[filling_];
  if (batch.size > 0) {
    launch(batch);
    filling_ = 1 - filling_;
    const RunStatus last = collect(done);
    // The first failure is the one returned, though the last batch is run and collected all the
    // same.
    if (status == RunStatus::ok) status = last;
  }
  return status;
}

void InspectionQueue::launch(Batch& batch) {
  // Rounded up: 512 records make one task, 513 make two, the second with a single record.
  const std::size_t tasks = (batch.size + taskSize - 1) / taskSize;
  // Tasks cover separate ranges of slots and so need no lock, but the batch must stay untouched
  // until the pool's wait returns.
  pool_.start(tasks, [this, &batch](std::size_t task) {
    const std::size_t end = std::min(batch.size, (task + 1) * taskSize);
    for (std::size_t k = task * taskSize; k < end; ++k) {
      Queued& queued = batch.records[k];
      const std::span<const std::string> lines(queued.lines.data(),
                                               queued.lineCount);
      const FramedRecord framed{lines, queued.lineNumbers, queued.record,
                                queued.outcome, queued.keptLine};
      inspectRecordText(framed, form_, queued.full, queued.found);
      queued.found.slip = seenSlip(lines, queued.watch);
    }
  });
  inFlight_ = true;
}

RunStatus InspectionQueue::collect(std::vector<Done>& done) {
  if (!inFlight_) return RunStatus::ok;
  const RunStatus status = pool_.wait();
  inFlight_ = false;
  Batch& batch = batches_[1 - filling_];
  for (std::size_t k = 0; k < batch.size; ++k) {
    // Each record gets its entry even when the run failed; only the status tells the caller so.
    done.push_back({batch.records[k].index, &batch.records[k].found});
  }
  batch.size = 0;
  return status;
}

}  // namespace varnel
