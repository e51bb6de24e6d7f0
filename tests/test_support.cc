#include "test_support.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <random>
#include <system_error>

#ifndef _WIN32
#include <grp.h>
#include <pwd.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

namespace varnel::testing {

namespace {

// Folders baked in at build time are the build host's. Under Wine the host's
// root is drive Z:, so "/a/b" becomes "Z:\a\b", which a child started in a
// folder on another drive still finds; elsewhere the path is kept.
std::filesystem::path hostPath(std::string text) {
#ifdef _WIN32
  if (!text.empty() && text.front() == '/') {
    for (char& c : text) {
      if (c == '/') c = '\\';
    }
    text.insert(0, "Z:");
  }
#endif
  return text;
}

#ifndef _WIN32
constexpr const char* unprivilegedUser = "nobody";
// The exit status of a child that could not become that user.
constexpr int cannotDropExit = 77;

// Lets every user read and search folder.
void openToEveryone(const std::filesystem::path& folder) {
  namespace fs = std::filesystem;
  std::error_code error;
  fs::permissions(folder,
                  fs::perms::group_read | fs::perms::group_exec |
                      fs::perms::others_read | fs::perms::others_exec,
                  fs::perm_options::add, error);
}

// Runs body in a child process as unprivilegedUser and returns its exit
// status: 0 when body ran without a test failure, 1 with one,
// cannotDropExit when the rights could not be dropped (or folder is out of
// reach), -1 when there is no child or no such user.
int runAsUnprivilegedUser(const std::filesystem::path& folder,
                          const std::function<int()>& body) {
  const passwd* user = getpwnam(unprivilegedUser);
  if (user == nullptr) return -1;
  const uid_t uid = user->pw_uid;
  const gid_t gid = user->pw_gid;
  std::cout.flush();
  std::fflush(nullptr);
  const pid_t child = fork();
  if (child < 0) return -1;
  if (child == 0) {
    if (setgroups(0, nullptr) != 0 || setgid(gid) != 0 || setuid(uid) != 0 ||
        access(folder.c_str(), R_OK | X_OK) != 0) {
      _exit(cannotDropExit);
    }
    const int status = body();
    std::cout.flush();
    std::fflush(nullptr);
    _exit(status);
  }
  int status = 0;
  while (waitpid(child, &status, 0) < 0) {
    if (errno != EINTR) return -1;
  }
  return WIFEXITED(status) ? WEXITSTATUS(status) : 1;
}
#endif

}  // namespace

TemporaryFolder::TemporaryFolder() {
  static std::atomic<unsigned> counter{0};
  std::random_device seed;
  const auto base = std::filesystem::temp_directory_path();
  for (;;) {
    const auto candidate =
        base / ("varnel-test-" + std::to_string(seed()) + "-" +
                std::to_string(counter++));
    std::error_code error;
    if (std::filesystem::create_directory(candidate, error)) {
      path_ = candidate;
      return;
    }
  }
}

TemporaryFolder::~TemporaryFolder() {
  std::error_code error;
  // Give back any rights a test took away so the folder can go.
  std::filesystem::permissions(path_, std::filesystem::perms::owner_all,
                               std::filesystem::perm_options::add, error);
  std::filesystem::remove_all(path_, error);
}

void writeFile(const std::filesystem::path& path, std::string_view bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

std::string readFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream content;
  content << in.rdbuf();
  return content.str();
}

std::filesystem::path sharedDir() {
  std::error_code error;
  const std::filesystem::path dir = hostPath(VARNEL_SHARED_DIR);
  if (std::filesystem::is_directory(dir / "data", error)) return dir;
  return {};
}

std::filesystem::path examplesDir() { return hostPath(VARNEL_EXAMPLES_DIR); }

std::string platformText(std::string_view text) {
#ifdef _WIN32
  std::string converted;
  converted.reserve(text.size() + text.size() / 8);
  for (char c : text) {
    if (c == '\n') converted += '\r';
    converted += c;
  }
  return converted;
#else
  return std::string(text);
#endif
}

bool runUnprivileged(const std::filesystem::path& folder,
                     const std::function<void()>& body, std::string& why) {
#ifdef _WIN32
  (void)folder;
  (void)body;
  why = "file modes do not deny reading here";
  return false;
#else
  if (geteuid() != 0) {
    body();
    return true;
  }
  openToEveryone(folder);
  const int status = runAsUnprivilegedUser(folder, [&] {
    body();
    return ::testing::Test::HasFailure() ? 1 : 0;
  });
  if (status == -1 || status == cannotDropExit) {
    why = std::string("root, and cannot run the test as ") + unprivilegedUser +
          " with " + folder.string() + " in reach";
    return false;
  }
  EXPECT_EQ(status, 0) << "run as " << unprivilegedUser
                       << ", the test failed as said above";
  return true;
#endif
}

std::filesystem::path unprivilegedProgram(const std::filesystem::path& program,
                                          const std::filesystem::path& folder) {
#ifndef _WIN32
  openToEveryone(folder);
  if (geteuid() == 0 &&
      runAsUnprivilegedUser(folder, [&] {
        return access(program.c_str(), X_OK) == 0 ? 0 : 1;
      }) == 1) {
    const std::filesystem::path copy = folder / program.filename();
    std::error_code error;
    std::filesystem::copy_file(program, copy,
                               std::filesystem::copy_options::overwrite_existing,
                               error);
    if (!error) return copy;
  }
#else
  (void)folder;
#endif
  return program;
}

}  // namespace varnel::testing
