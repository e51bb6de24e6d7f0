#ifndef VARNEL_CONVERT_REPAIR_LOG_H_
#define VARNEL_CONVERT_REPAIR_LOG_H_

#include <array>
#include <cstddef>
#include <memory_resource>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "convert/conversion.h"
#include "check/file_text.h"
#include "check/worker_pool.h"
#include "convert/record_order.h"
#include "readers/new_form_layout.h"
#include "thermo/record_arena.h"
#include "varnel/file_form.h"

namespace varnel {

// What a conversion lists: every repair the readers make as they read
// (repaired-number, unreadable-number, short-line, tab, duplicate,
// duplicate-identical, empty-name), found by the checker's own rules for
// those codes (check/record_inspection.h, check/event_findings.h) with the
// same texts and lines as the checker's log of a reading gives them, each
// told certain or a guess (RepairKind). It saves that log's work on what the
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
  // thread failed otherwise. With extraGuesses, also the guesses of stored
  // records that the checker does not list, in line order there: each
  // bound field that takes a default bound whose reading is a guess, and
  // each new-form number the checker does not look at for a short line
  // (molecular weight, heat of formation, H(298.15)-H(0)) that its line's
  // end cuts.
  int collectRepairs(WorkerPool& pool, std::vector<Repair>& repairs,
                     std::vector<Repair>* extraGuesses = nullptr) const;

 private:
  // Where a record framed by the reader stands in the file.
  struct Place {
    std::size_t firstNumber = 0;  // index of its first line in lineNumbers_
    std::size_t lines = 0;
    RecordOutcome outcome = RecordOutcome::stored;
    std::size_t keptLine = 0;  // for a duplicate: where the kept one starts
    bool identical = false;    // for a duplicate: the kept one's fit
    std::string name;
  };

  // Appends the repairs of one record to repairs, and with extraGuesses
  // its guesses the checker does not list there; cursor looks up the
  // file's lines (the records of one cursor in file order), lines is room
  // for the record's lines.
  void recordRepairs(const Place& place, LineCursor& cursor,
                     std::vector<std::string>& lines,
                     std::vector<Repair>& repairs,
                     std::vector<Repair>* extraGuesses) const;

  // Appends to repairs a guess for each bound field of the record on the
  // lines numbers (first the first of them) that takes a default bound
  // whose reading is a guess.
  void addBoundRepairs(std::span<const std::size_t> numbers,
                       std::size_t first, std::string_view species,
                       std::vector<Repair>& repairs) const;

  // The database's record that begins at line, of those order_ holds.
  const SpeciesRecord* keptRecordAt(std::size_t line);

  FileForm form_;
  const FileText& text_;
  RecordOrder& order_;
  std::vector<Repair> fileRepairs_;  // on the line of default bounds
  std::size_t boundsLine_ = 0;
  // The code of the guess in each default bound; empty where it is read
  // for certain.
  std::array<std::string, newFormBoundsLine.count> guessedBounds_;
  // The places in a record arena's huge pages, as RecordOrder's list.
  RecordArena arena_;
  std::pmr::vector<Place> places_{&arena_};
  std::pmr::vector<std::size_t> lineNumbers_{&arena_};  // every record's
  // The first records by their first line, made as duplicates ask and
  // brought up to the records read since at each.
  std::unordered_map<std::size_t, const SpeciesRecord*> keptAtLine_;
  std::size_t firstRecordsIndexed_ = 0;
};

}  // namespace varnel

#endif  // VARNEL_CONVERT_REPAIR_LOG_H_
