#ifndef VARNEL_SEVERITY_H_
#define VARNEL_SEVERITY_H_

#include "varnel/export.h"

namespace varnel {

// How much a finding of the checker matters: an error makes Varnel fail,
// stop its report early or write rows that do not come from the fits; a
// warning is something Varnel reads other than written, or fits that do
// not meet; a note is a fact about the file.
enum class Severity { error, warning, note };

// "error", "warning" or "note".
VARNEL_API const char* severityName(Severity severity) noexcept;

}  // namespace varnel

#endif  // VARNEL_SEVERITY_H_
