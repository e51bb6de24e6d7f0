#ifndef VARNEL_CONVERT_RECORD_ORDER_H_
#define VARNEL_CONVERT_RECORD_ORDER_H_

#include <cstddef>
#include <string>
#include <vector>

#include "readers/diagnostics.h"

namespace varnel {

// What a writer keeps of the records a reader frames: the first record of each name in file order, with the line
// it begins at, and how many records were dropped as duplicates or passed
// over without a name.
class RecordOrder : public DiagnosticsSink {
 public:
  struct FirstRecord {
    std::string name;
    std::size_t line = 0;
  };

  void report(const ReaderDiagnostic& diagnostic) override;
  void recordRead(const FramedRecord& record) override;

  std::vector<FirstRecord> firstRecords;
  std::size_t duplicates = 0;
  std::size_t unnamed = 0;
  // The first line of the record the reader stopped in, 0 for none.
  std::size_t stopRecordLine = 0;
};

}  // namespace varnel

#endif  // VARNEL_CONVERT_RECORD_ORDER_H_
