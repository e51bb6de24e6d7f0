#include "checker/shrink_guard.h"

#include "companion/shrink_guard.h"

namespace varnel {

std::string shrinkMessage(const std::string& path) {
  return "varnel-check: " + path +
         ": error: the file shrank while it was being checked\n";
}

void guardAgainstShrinking(const std::string& path, int exitStatus) {
  onShrinking(shrinkMessage(path), exitStatus);
}

}  // namespace varnel
