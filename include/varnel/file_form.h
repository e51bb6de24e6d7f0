#ifndef VARNEL_FILE_FORM_H_
#define VARNEL_FILE_FORM_H_

namespace varnel {

// The two input forms: the 7-coefficient form (a THERMO section of four-line,
// 80-column records) and the 9-coefficient form (any number of intervals).
enum class FileForm { oldForm, newForm };

}  // namespace varnel

#endif  // VARNEL_FILE_FORM_H_
