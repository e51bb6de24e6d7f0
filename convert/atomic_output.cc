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
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace varnel {

namespace {

// Names tried for the temporary file before giving up.
constexpr int temporaryAttempts = 100;

// Links followed from the target before it is taken for a loop, as the
// system's own limit (Linux's 40).
constexpr int linkLimit = 40;

// The file that path names in the end: path itself, or the name its chain
// of symbolic links ends at, which need not exist (a dangling link). A
// relative link is taken from its own folder. Returns 0, or -1 for a chain
// longer than linkLimit.
int finalName(const std::string& path, std::string& name) {
  std::filesystem::path at = path;
  for (int followed = 0;; ++followed) {
    std::error_code error;
    const std::filesystem::file_status status =
        std::filesystem::symlink_status(at, error);
    if (error || !std::filesystem::is_symlink(status)) break;
    if (followed == linkLimit) return -1;
    const std::filesystem::path link = std::filesystem::read_symlink(at, error);
    if (error) break;
    at = link.is_absolute() ? link : at.parent_path() / link;
  }
  name = at.string();
  return 0;
}

// A name for a temporary file beside target, from a stamp of the clock.
std::string temporaryName(const std::string& target, unsigned long long stamp,
                          int attempt) {
  return target + ".tmp" + std::to_string((stamp + attempt) % 1000000);
}

unsigned long long clockStamp() {
  return static_cast<unsigned long long>(
      std::chrono::steady_clock::now().time_since_epoch().count());
}

#if !defined(_WIN32)
// The mode a temporary file is made with: only its owner may open it when it
// is to take the place of an existing file, whose mode it is then given
// (keepModeAndOwner); otherwise what the umask leaves, as for a new file.
mode_t creationMode(const std::string& target) {
  struct stat existing {};
  return ::stat(target.c_str(), &existing) == 0 && S_ISREG(existing.st_mode)
             ? S_IRUSR | S_IWUSR
             : S_IRUSR | S_IWUSR | S_IRGRP | S_IWGRP | S_IROTH | S_IWOTH;
}

// Gives the file open at descriptor the owner, group and mode of the
// regular file target, where there is one: the owner only where the
// process may (root, or its own), else the group where it may, else
// neither; the ownership first, since giving it away clears the set-user-ID
// bits the mode then puts back.
void keepModeAndOwner(int descriptor, const std::string& target) {
  struct stat existing {};
  if (::stat(target.c_str(), &existing) != 0 || !S_ISREG(existing.st_mode)) {
    return;
  }
  if (::fchown(descriptor, existing.st_uid, existing.st_gid) != 0) {
    const int ignored =
        ::fchown(descriptor, static_cast<uid_t>(-1), existing.st_gid);
    static_cast<void>(ignored);
  }
  const int ignored = ::fchmod(descriptor, existing.st_mode & 07777);
  static_cast<void>(ignored);
}
#endif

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
#if !defined(_WIN32)
  // An unnamed file goes with its last descriptor.
  if (unnamed_ >= 0) {
    if (file_.is_open()) file_.close();
    ::close(unnamed_);
  }
#endif
  if (temporary_.empty() || committed_) return;
  unfinishedHeld = 0;
  if (file_.is_open()) file_.close();
  std::error_code ignored;
  std::filesystem::remove(temporary_, ignored);
}

int AtomicOutput::open(const std::string& target, std::string& message) {
  if (finalName(target, target_) != 0) {
    message = "cannot open it: too many levels of symbolic links";
    return -1;
  }
  if (isSpecialFile(target_)) {
    file_.open(target_, std::ios::binary | std::ios::out);
    if (file_.is_open()) {
      writeback_.attach(*file_.rdbuf(), {});
      return 0;
    }
    systemError_ = errno;
    message = std::string("cannot open it: ") + std::strerror(systemError_);
    return -1;
  }
  if (openUnnamed() == 0) return 0;
  return openNamed(message);
}

int AtomicOutput::openUnnamed() {
#if defined(O_TMPFILE)
  const std::filesystem::path parent =
      std::filesystem::path(target_).parent_path();
  const std::filesystem::path folder = parent.empty() ? "." : parent;
  const int descriptor = ::open(folder.c_str(),
                                O_TMPFILE | O_WRONLY | O_CLOEXEC,
                                creationMode(target_));
  if (descriptor < 0) return -1;
  // The stream opens it again by the name the system gives its descriptor,
  // which is also how commit() gives it a name (linkat without the
  // privilege that AT_EMPTY_PATH asks for).
  std::string path = "/proc/self/fd/";
  path += std::to_string(descriptor);
  file_.open(path, std::ios::binary | std::ios::out);
  if (!file_.is_open()) {
    ::close(descriptor);
    return -1;
  }
  keepModeAndOwner(descriptor, target_);
  unnamed_ = descriptor;
  unnamedPath_ = path;
  writeback_.attach(*file_.rdbuf(), path);
  return 0;
#else
  return -1;
#endif
}

int AtomicOutput::openNamed(std::string& message) {
  // A name of its own beside the target: the target's name with a suffix
  // from the clock, one that does not exist yet.
  const unsigned long long stamp = clockStamp();
  for (int attempt = 0; attempt < temporaryAttempts; ++attempt) {
    const std::string candidate = temporaryName(target_, stamp, attempt);
#if defined(_WIN32)
    std::error_code error;
    if (std::filesystem::exists(candidate, error) || error) continue;
#else
    const int descriptor =
        ::open(candidate.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC,
               creationMode(target_));
    if (descriptor < 0 && errno == EEXIST) continue;
    if (descriptor >= 0) {
      keepModeAndOwner(descriptor, target_);
      ::close(descriptor);
    }
#endif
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

int AtomicOutput::nameUnnamed(std::string& message) {
#if !defined(_WIN32)
  const unsigned long long stamp = clockStamp();
  for (int attempt = 0; attempt < temporaryAttempts; ++attempt) {
    const std::string candidate = temporaryName(target_, stamp, attempt);
    if (::linkat(AT_FDCWD, unnamedPath_.c_str(), AT_FDCWD, candidate.c_str(),
                 AT_SYMLINK_FOLLOW) == 0) {
      temporary_ = candidate;
      holdUnfinished(temporary_);
      return 0;
    }
    if (errno != EEXIST) {
      message = std::string("cannot give the finished file a name beside "
                            "it: ") +
                std::strerror(errno);
      return -1;
    }
  }
#endif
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
  // Named only now, so that only the moment before the rename can leave it.
  if (unnamed_ >= 0 && nameUnnamed(message) != 0) return -1;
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
  unfinishedHeld = 0;
  committed_ = true;
  return 0;
}

}  // namespace varnel
