#ifndef VARNEL_COMPANION_SHRINK_GUARD_H_
#define VARNEL_COMPANION_SHRINK_GUARD_H_

#include <string>

namespace varnel {

// A file a companion program maps is read in place, so should it shrink
// while it is read (an editor saving it, say), reading past its new end
// raises SIGBUS, which would stop the program as a crash. After this call
// that signal instead calls cleanUp (when given; it may make only calls
// that are safe in a signal handler), writes message to standard error and
// ends the process with exitStatus. Where files are not mapped (Windows) it
// does nothing. Call once, before the file is mapped.
void onShrinking(const std::string& message, int exitStatus,
                 void (*cleanUp)() = nullptr);

}  // namespace varnel

#endif  // VARNEL_COMPANION_SHRINK_GUARD_H_
