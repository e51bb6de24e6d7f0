/*
 * Sets up a SIGBUS handler that reports a shrunken file and ends the process.
 * guardAgainstShrinking fills the shared buffer, length and status first and installs the handler
 * last, so that the handler finds them complete.
 */
#include "checker/shrink_guard.h"

#include <algorithm>
#include <array>
#include <cstddef>

#ifndef _WIN32
#include <csignal>
#include <unistd.h>
#endif

namespace varnel {

namespace {

// The message and the status, made before the check: the handler may only
// write and exit.
std::array<char, 4096> message{};
std::size_t messageLength = 0;
int status = 1;

#ifndef _WIN32
// Returning would run the faulting read again, and _exit leaves without running destructors or
// flushing streams.
extern "C" void onBusError(int) {
  const ssize_t ignored = ::write(STDERR_FILENO, message.data(), messageLength);
  static_cast<void>(ignored);
  ::_exit(status);
}
#endif

}  // namespace

std::string shrinkMessage(const std::string& path) {
  return "varnel-check: " + path +
         ": error: the file shrank while it was being checked\n";
}

void guardAgainstShrinking(const std::string& path, int exitStatus) {
  const std::string text = shrinkMessage(path);
  // A text longer than the 4096 bytes of the buffer is cut. The handler writes by length, so no
  // closing zero is needed.
  messageLength = std::min(text.size(), message.size());
  std::copy_n(text.begin(), messageLength, message.begin());
  status = exitStatus;
#ifndef _WIN32
  struct sigaction action {};
  action.sa_handler = onBusError;
  sigemptyset(&action.sa_mask);
  sigaction(SIGBUS, &action, nullptr);
#endif
}

}  // namespace varnel
