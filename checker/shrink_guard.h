#ifndef VARNEL_CHECKER_SHRINK_GUARD_H_
#define VARNEL_CHECKER_SHRINK_GUARD_H_

#include <string>

#include "check/file_stamp.h"

namespace varnel {

// The message of a check whose file another program wrote while it was
// checked: "varnel-check: PATH: error: the file shrank while it was being
// checked" (or "changed", for a file grown or rewritten in place), with its
// line feed. The same whether the change is found at the end of the run
// (changeSince) or the mapping ends under the check.
std::string changeMessage(const std::string& path, FileChange change);

// A file the checker maps is read in place, so should it shrink while it is
// checked (an editor saving it, say), reading past its new end raises
// SIGBUS, which would stop varnel-check as a crash. After this call that
// signal instead writes changeMessage(path, FileChange::shrank) to standard
// error and ends the process with exitStatus (companion/shrink_guard.h).
// Where files are not mapped (Windows) it does nothing. Call once, before
// the check.
void guardAgainstShrinking(const std::string& path, int exitStatus);

}  // namespace varnel

#endif  // VARNEL_CHECKER_SHRINK_GUARD_H_
