#ifndef VARNEL_CHECK_INSPECTION_QUEUE_H_
#define VARNEL_CHECK_INSPECTION_QUEUE_H_

// The findings on a record's own text, and a queue that finds them on
// worker threads while Varnel's reader goes on: the inspection of a
// record's fields and of its unread text depend on its lines and its
// decoded record alone, and are most of the checker's work on a record
// (figures in bench/README.md).

#include <cstddef>
#include <string>
#include <vector>

#include "check/finding.h"
#include "check/framing_slip.h"
#include "check/worker_pool.h"
#include "readers/diagnostics.h"
#include "thermo/species_record.h"
#include "varnel/file_form.h"

namespace varnel {

// The findings on one record, in four parts, in the order they are given.
struct RecordFindings {
  // What inspectOldFormRecord or inspectNewFormRecord reports, in its
  // order (the electron, E, is no unknown element).
  std::vector<Finding> fields;
  // Tabs that move text; made on the reader's thread from the file's lines.
  std::vector<Finding> tabs;
  // What checkRecordText finds; nothing for a record without a name.
  std::vector<Finding> text;
  // The empty name or the duplicate; made on the reader's thread, which
  // alone may look at the database.
  std::vector<Finding> closing;
  // Where the record's lines show that Varnel's framing slips, when they
  // were looked at.
  SlipSeen slip;

  // Appends the four parts to findings in that order.
  void appendTo(std::vector<Finding>& findings);
};

// Adds to found's fields and text what the text of framed, a record of
// form, holds. Without full the element fields are not judged and
// checkRecordText is left out.
void inspectRecordText(const FramedRecord& framed, FileForm form, bool full,
                       RecordFindings& found);

// Whether the text of each record is worth inspecting on the workers of a
// check of jobs threads, on a process that may run on cores cores (0: not
// known). The reading already runs on up to four threads beside the
// calling one; with fewer than four cores those fill them, and the queue's
// copies of every record's lines, made on the calling thread, and the
// findings' memory passed between threads are work added, not shared: on
// two cores the 200,000-species new-form check took 0.82 s with the queue
// and 0.72 s without (figures in bench/README.md).
bool inspectionOnWorkersPays(unsigned jobs, unsigned cores);

// Runs inspectRecordText and seenSlip on copies of the records pushed, in
// batches of batchSize on pool's workers: one batch is inspected while the
// next fills. At most two batches are held, so memory stays bounded whatever
// the size of the file.
class InspectionQueue {
 public:
  // A record whose findings are ready, as the log numbers it. found lies in
  // the queue's slot for the record, valid until the next push or finish:
  // the caller moves the findings out and leaves the lists, which the
  // worker made, to the slot. Given back on the calling thread, their
  // memory went back to each worker's heap under its lock while the worker
  // took more (figures in bench/README.md).
  struct Done {
    std::size_t index = 0;
    RecordFindings* found = nullptr;
  };

  static constexpr std::size_t batchSize = 1024;
  // The records of a batch one worker takes at a time: one worker inspects
  // them faster than the reader frames them, so a batch wakes two, not
  // every worker (each wake-up a system call the reader's thread makes).
  static constexpr std::size_t taskSize = 512;

  // pool must outlive the queue.
  InspectionQueue(WorkerPool& pool, FileForm form);
  // Waits for the batch in flight.
  ~InspectionQueue();

  InspectionQueue(const InspectionQueue&) = delete;
  InspectionQueue& operator=(const InspectionQueue&) = delete;

  // Queues a copy of framed as the log's record index, with the tabs and
  // closing of made, to be looked at for a slip as watch says. When the
  // batch fills, waits for the one in flight, moves its findings to done in
  // the order pushed, and starts the full one. Returns what the workers'
  // run came to (ok when none ended).
  RunStatus push(std::size_t index, const FramedRecord& framed, bool full,
                 SlipWatch watch, RecordFindings&& made,
                 std::vector<Done>& done);

  // Inspects whatever is queued and moves every finding left to done, in
  // the order pushed.
  RunStatus finish(std::vector<Done>& done);

 private:
  // A slot of a batch, used again for record after record: its texts and
  // lists keep their room, so that in the steady state a record is queued
  // without taking memory.
  struct Queued {
    std::size_t index = 0;
    // The first lineCount are the record's; the rest keep their room for
    // longer records.
    std::vector<std::string> lines;
    std::size_t lineCount = 0;
    std::vector<std::size_t> lineNumbers;
    // Of the decoded record, only what the inspection reads: the name, the
    // composition and each range's term count (its bounds and coefficients
    // are those of an earlier record).
    SpeciesRecord record;
    RecordOutcome outcome = RecordOutcome::stored;
    std::size_t keptLine = 0;
    bool full = true;
    SlipWatch watch = SlipWatch::none;
    RecordFindings found;
  };
  struct Batch {
    std::vector<Queued> records;  // the first size are in use
    std::size_t size = 0;
  };

  // Waits for the batch in flight, if any, and moves its findings to done.
  RunStatus collect(std::vector<Done>& done);
  void launch(Batch& batch);

  WorkerPool& pool_;
  FileForm form_;
  Batch batches_[2];
  int filling_ = 0;
  bool inFlight_ = false;
};

}  // namespace varnel

#endif  // VARNEL_CHECK_INSPECTION_QUEUE_H_
