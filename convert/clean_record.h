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
// cores (fourth round)"); new to new 1,075.8 M to 1,038.5 M.
bool oldFormRecordIsClean(std::span<const std::string_view> lines);

// The same for a new-form record and inspectNewFormRecord: its lines, as
// many as its interval count asks for, hold no control byte but a final
// carriage return, and every integer and number field of the layout (of
// every interval, in use or not) lies within its line and is plain.
bool newFormRecordIsClean(std::span<const std::string_view> lines);

}  // namespace varnel

#endif  // VARNEL_CONVERT_CLEAN_RECORD_H_
