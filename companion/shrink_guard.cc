#include "companion/shrink_guard.h"

#include <algorithm>
#include <array>
#include <cstddef>

#ifndef _WIN32
#include <csignal>
#include <unistd.h>
#endif

namespace varnel {

namespace {

// The message, the status and the clean-up, set before the file is mapped:
// the handler may only call what is safe there, write and exit.
std::array<char, 4096> message{};
std::size_t messageLength = 0;
int status = 1;
void (*cleanUpFirst)() = nullptr;

#ifndef _WIN32
extern "C" void onBusError(int) {
  if (cleanUpFirst != nullptr) cleanUpFirst();
  const ssize_t ignored = ::write(STDERR_FILENO, message.data(), messageLength);
  static_cast<void>(ignored);
  ::_exit(status);
}
#endif

}  // namespace

void onShrinking(const std::string& text, int exitStatus, void (*cleanUp)()) {
  messageLength = std::min(text.size(), message.size());
  std::copy_n(text.begin(), messageLength, message.begin());
  status = exitStatus;
  cleanUpFirst = cleanUp;
#ifndef _WIN32
  struct sigaction action {};
  action.sa_handler = onBusError;
  sigemptyset(&action.sa_mask);
  sigaction(SIGBUS, &action, nullptr);
#endif
}

}  // namespace varnel
