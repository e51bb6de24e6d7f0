#ifndef VARNEL_CHECKER_SHRINK_GUARD_H_
#define VARNEL_CHECKER_SHRINK_GUARD_H_

#include <string>

namespace varnel {

// The message the guard writes when the checked file shrinks under it.
std::string shrinkMessage(const std::string& path);

// A file the checker maps is read in place, so should it shrink while it is
// checked (an editor saving it, say), reading past its new end raises
// SIGBUS, which would stop varnel-check as a crash. After this call that
// signal instead writes shrinkMessage(path) to standard error and ends the
// process with exitStatus (companion/shrink_guard.h). Where files are not
// mapped (Windows) it does nothing. Call once, before the check.
void guardAgainstShrinking(const std::string& path, int exitStatus);

}  // namespace varnel

#endif  // VARNEL_CHECKER_SHRINK_GUARD_H_
