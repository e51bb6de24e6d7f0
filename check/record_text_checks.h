#ifndef VARNEL_CHECK_RECORD_TEXT_CHECKS_H_
#define VARNEL_CHECK_RECORD_TEXT_CHECKS_H_

#include <vector>

#include "check/finding.h"
#include "readers/diagnostics.h"
#include "varnel/file_form.h"

namespace varnel {

// Appends to findings what the text of a record of that form holds beyond
// what the reader reports on its fields:
// - continuation-line when the first line of an old-form record carries
//   the continuation mark (oldFormContinuationColumn in check/line_shape.h):
//   an & in column 80, or one that ends the line past it;
// - spilled-atom-count when the digits of an atom count run on, without a
//   blank, into the element field beside it (the next symbol, or its own
//   symbol field before it) and Varnel so reads other elements or counts
//   there than the file most likely says, which the message gives; one a
//   line;
// - ignored-text for text Varnel does not read: in the columns of a record
//   line that no field of the form's layout covers and past the line's
//   80 columns (the line numbers in column 80 aside), in the count of an
//   element field whose symbol is blank, and in a new-form exponent or
//   coefficient past the interval's term count (a zero there is how the
//   format fills an unused slot and is passed over); the message gives
//   the column and the text, and an end-of-line comment (from a ! in a
//   column Varnel does not read, with nothing it reads after it) is one
//   finding that quotes it;
// - no-elements when the decoded composition is empty, whatever else tells
//   why (element-not-shown, ignored-text, odd-atom-count), but for the
//   electron itself, whose element fields name E and nothing else; the
//   message names the elements the table lacks.
void checkRecordText(const FramedRecord& record, FileForm form,
                     std::vector<Finding>& findings);

}  // namespace varnel

#endif  // VARNEL_CHECK_RECORD_TEXT_CHECKS_H_
