#ifndef VARNEL_CHECK_FORM_GUESS_H_
#define VARNEL_CHECK_FORM_GUESS_H_

#include <cstddef>

#include "check/file_text.h"
#include "check/read_log.h"
#include "varnel/status_code.h"

namespace varnel {

// How the file reads in the form it was not checked as.
struct OtherFormReading {
  StatusCode loaded = StatusCode::ok;  // the reader's result
  std::size_t records = 0;     // records with a name
  std::size_t unreadable = 0;  // of them, with a number not read as written
};

// Reads raw in the form other than asked, on up to jobs threads, without
// printing and without touching anything else.
OtherFormReading readAsOtherForm(const FileText& raw, FileForm asked,
                                 unsigned jobs);

// Whether the file, read as asked, reads so badly that it may be in the
// other form: most records (more than half) have a number that does not
// read as written, or there is no record at all and the read fails. Only
// then is it worth reading in the other form.
bool readsBadlyAsAsked(const ReadLog& asked, StatusCode askedLoaded);

// Whether the file looks like the other form: read in it, its records'
// numbers read as written (fewer than one record in ten has one that does
// not), while read as asked, most records (more than half) have such a
// number or there is no record at all and the read fails.
bool looksLikeOtherForm(const ReadLog& asked, StatusCode askedLoaded,
                        const OtherFormReading& other);

}  // namespace varnel

#endif  // VARNEL_CHECK_FORM_GUESS_H_
