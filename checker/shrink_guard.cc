/*
 * Words the error line for a file altered during a check and hands the shrink wording to
 * onShrinking ready made, because a signal handler cannot safely build strings.
 */
#include "checker/shrink_guard.h"

#include "companion/shrink_guard.h"

namespace varnel {

std::string changeMessage(const std::string& path, FileChange change) {
  return "varnel-check: " + path + ": error: the file " +
         (change == FileChange::shrank ? "shrank" : "changed") +
         " while it was being checked\n";
}

void guardAgainstShrinking(const std::string& path, int exitStatus) {
  onShrinking(changeMessage(path, FileChange::shrank), exitStatus);
}

}  // namespace varnel
