#ifndef VARNEL_CONVERT_RECORD_ORDER_H_
#define VARNEL_CONVERT_RECORD_ORDER_H_

#include <cstddef>
#include <memory_resource>
#include <string>
#include <vector>

#include "readers/diagnostics.h"
#include "thermo/record_arena.h"

namespace varnel {

// What a writer keeps of the records a reader frames: the first record of
// each name in file order, with the line it begins at, and how many records
// were dropped as duplicates or passed over without a name. The list is
// held in a record arena's huge pages, which spares the page faults of a
// growing vector of 200,000 names (bench/README.md).
//
// Not copyable or movable: the list's memory holds the arena's address.
class RecordOrder : public DiagnosticsSink {
 public:
  RecordOrder() = default;
  RecordOrder(const RecordOrder&) = delete;
  RecordOrder& operator=(const RecordOrder&) = delete;

  struct FirstRecord {
    std::string name;
    std::size_t line = 0;
    // The database's record of the name, where the reader told it
    // (FramedRecord::kept): what a lookup of name finds.
    const SpeciesRecord* record = nullptr;
  };

  void report(const ReaderDiagnostic& diagnostic) override;
  void recordRead(const FramedRecord& record) override;

 private:
  RecordArena arena_;  // declared before the list, so that it outlives it

 public:
  std::pmr::vector<FirstRecord> firstRecords{&arena_};
  std::size_t duplicates = 0;
  std::size_t unnamed = 0;
  // The first line of the record the reader stopped in, 0 for none.
  std::size_t stopRecordLine = 0;
};

}  // namespace varnel

#endif  // VARNEL_CONVERT_RECORD_ORDER_H_
