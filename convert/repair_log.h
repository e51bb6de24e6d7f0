#ifndef VARNEL_CONVERT_REPAIR_LOG_H_
#define VARNEL_CONVERT_REPAIR_LOG_H_

#include <cstddef>
#include <string>
#include <memory_resource>
#include <vector>

#include "convert/conversion.h"
#include "check/file_text.h"
#include "check/worker_pool.h"
#include "convert/record_order.h"
#include "thermo/record_arena.h"
#include "varnel/file_form.h"

namespace varnel {

// What the canonical rewrite lists: every repair the readers make as they
// read (repaired-number, short-line, tab, duplicate, empty-name), found by
// the checker's own rules for those codes (check/record_inspection.h,
// check/event_findings.h) with the same texts and lines as the checker's
// log of a reading gives them. It saves that log's work on what the
// rewrite does not list: while the reader reads, only where each record
// stands is noted; the records' fields are looked at afterwards, on worker
// threads, from the file's lines as the reader held them (the checker's
// log took about half of the new form's rewrite; figures in
// bench/README.md). repair_log_test and fuzz_write compare the two.
//
// Not copyable or movable: its lists' memory holds an arena's address.
class RepairLog : public DiagnosticsSink {
 public:
  // text holds the bytes the reader reads; order is told what the reader
  // reports too. Both must outlive the log.
  RepairLog(FileForm form, const FileText& text, RecordOrder& order);

  void report(const ReaderDiagnostic& diagnostic) override;
  void recordRead(const FramedRecord& record) override;

  // The repairs of the file read, in line order (those of one line in the
  // order the checker finds them), looked for on up to jobs threads.
  // Returns 0, or -1 when memory ran out on a thread.
  int collectRepairs(unsigned jobs, std::vector<Repair>& repairs) const;

  // The same on pool's threads and the calling thread; -1 also when a
  // thread failed otherwise.
  int collectRepairs(WorkerPool& pool, std::vector<Repair>& repairs) const;

 private:
  // Where a record framed by the reader stands in the file.
  struct Place {
    std::size_t firstNumber = 0;  // index of its first line in lineNumbers_
    std::size_t lines = 0;
    RecordOutcome outcome = RecordOutcome::stored;
    std::size_t keptLine = 0;  // for a duplicate: where the kept one starts
    std::string name;
  };

  // Appends the repairs of one record to repairs; cursor looks up the
  // file's lines (the records of one cursor in file order), lines is room
  // for the record's lines.
  void recordRepairs(const Place& place, LineCursor& cursor,
                     std::vector<std::string>& lines,
                     std::vector<Repair>& repairs) const;

  FileForm form_;
  const FileText& text_;
  RecordOrder& order_;
  std::vector<Repair> fileRepairs_;  // on the line of default bounds
  // The places in a record arena's huge pages, as RecordOrder's list.
  RecordArena arena_;
  std::pmr::vector<Place> places_{&arena_};
  std::pmr::vector<std::size_t> lineNumbers_{&arena_};  // every record's
};

}  // namespace varnel

#endif  // VARNEL_CONVERT_REPAIR_LOG_H_
