#ifndef VARNEL_CONVERT_CLEAN_RECORD_H_
#define VARNEL_CONVERT_CLEAN_RECORD_H_

#include <span>
#include <string_view>

namespace varnel {

// Whether an old-form record, its four lines as they stand in the file
// (without their line feeds), holds nothing the repair log would list:
// no control byte but a carriage return at a line's end (so no tab, and
// the reader's lines are these), every number field within its line and
// plain (check/plain_number.h). Then inspectOldFormRecord reports nothing
// on the reader's lines; false says only that it must look.
//
// Saves the repair log's copy of each line and the inspection's work on
// nearly every record of a real file: old to old -j 1 on the 20,000
// species file 608.3 M to 553.9 M instructions (bench/README.md, "Two
// cores (fourth round)"). The new form's records still go the whole way.
bool oldFormRecordIsClean(std::span<const std::string_view> lines);

}  // namespace varnel

#endif  // VARNEL_CONVERT_CLEAN_RECORD_H_
