#include "convert/atomic_output.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <system_error>

#if !defined(_WIN32)
#include <unistd.h>
#endif

namespace varnel {

namespace {

// Names tried for the temporary file before giving up.
constexpr int temporaryAttempts = 100;

// Whether target exists and is something other than a regular file or a
// folder: a device or a pipe, which is written in place.
bool isSpecialFile(const std::string& target) {
  std::error_code error;
  const std::filesystem::file_status status =
      std::filesystem::status(target, error);
  return !error && std::filesystem::exists(status) &&
         !std::filesystem::is_regular_file(status) &&
         !std::filesystem::is_directory(status);
}

// The name of the temporary file being written, for
// removeUnfinishedOutput: a copy a signal handler may read, while
// unfinishedHeld is 1. The last AtomicOutput opened holds it.
std::array<char, 4096> unfinishedName{};
volatile std::sig_atomic_t unfinishedHeld = 0;

void holdUnfinished(const std::string& name) {
  unfinishedHeld = 0;
  if (name.size() >= unfinishedName.size()) return;
  std::copy(name.begin(), name.end(), unfinishedName.begin());
  unfinishedName[name.size()] = '\0';
  unfinishedHeld = 1;
}

}  // namespace

void removeUnfinishedOutput() {
#if !defined(_WIN32)
  if (unfinishedHeld != 0) ::unlink(unfinishedName.data());
#endif
  unfinishedHeld = 0;
}

bool sameFile(const std::string& a, const std::string& b) {
  std::error_code error;
  const bool same = std::filesystem::equivalent(a, b, error);
  return !error && same;
}

AtomicOutput::~AtomicOutput() {
  if (temporary_.empty() || committed_) return;
  unfinishedHeld = 0;
  if (file_.is_open()) file_.close();
  std::error_code ignored;
  std::filesystem::remove(temporary_, ignored);
}

int AtomicOutput::open(const std::string& target, std::string& message) {
  target_ = target;
  if (isSpecialFile(target)) {
    file_.open(target, std::ios::binary | std::ios::out);
    if (file_.is_open()) {
      writeback_.attach(*file_.rdbuf(), {});
      return 0;
    }
    systemError_ = errno;
    message = std::string("cannot open it: ") + std::strerror(systemError_);
    return -1;
  }
  // A name of its own beside the target: the target's name with a suffix
  // from the clock, one that does not exist yet.
  const auto stamp = static_cast<unsigned long long>(
      std::chrono::steady_clock::now().time_since_epoch().count());
  for (int attempt = 0; attempt < temporaryAttempts; ++attempt) {
    const std::string candidate =
        target + ".tmp" + std::to_string((stamp + attempt) % 1000000);
    std::error_code error;
    if (std::filesystem::exists(candidate, error) || error) continue;
    file_.open(candidate, std::ios::binary | std::ios::out);
    if (file_.is_open()) {
      temporary_ = candidate;
      holdUnfinished(temporary_);
      writeback_.attach(*file_.rdbuf(), temporary_);
      return 0;
    }
    systemError_ = errno;
    message = std::string("cannot create a file beside it: ") +
              std::strerror(systemError_);
    return -1;
  }
  message = "cannot find a name for a temporary file beside it";
  return -1;
}

int AtomicOutput::commit(std::string& message) {
  if (!temporary_.empty()) unfinishedHeld = 0;
  out_.flush();
  writeback_.detach();
  const bool written = out_.good() && file_.good();
  file_.close();
  if (!written || file_.fail()) {
    message = "cannot write it completely";
    return -1;
  }
  if (temporary_.empty()) {
    committed_ = true;
    return 0;
  }
  std::error_code error;
  std::filesystem::rename(temporary_, target_, error);
  if (error) {
    systemError_ = error.value();
    message = "cannot rename the finished file onto it: " + error.message();
    return -1;
  }
  committed_ = true;
  return 0;
}

}  // namespace varnel
