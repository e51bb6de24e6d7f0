/*
 * Gives the tests temporary folders, whole-file access, build-time paths, platform line ends, runs
 * without root's rights and the text of fixture records. runUnprivileged and unprivilegedProgram
 * both open the folder first and then fork a child that gives up root, and they read the outcome
 * from its exit status. The record builders nest: the functions for whole records join the lines
 * that the smaller ones make, so a test can also take single lines and alter them.
 */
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
  // Only an absolute path gets the drive; a relative or empty one is returned unchanged.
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
  // A failure is ignored here: the child's own access check finds a folder that stayed closed.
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
  // fork copies unwritten output into the child, which flushes at its end, so text left in the
  // buffers would appear twice.
  std::cout.flush();
  std::fflush(nullptr);
  const pid_t child = fork();
  if (child < 0) return -1;
  if (child == 0) {
    // Groups go first and the user last, because after setuid the process lacks the right to
    // change its groups. access then checks with the new user's rights.
    if (setgroups(0, nullptr) != 0 || setgid(gid) != 0 || setuid(uid) != 0 ||
        access(folder.c_str(), R_OK | X_OK) != 0) {
      _exit(cannotDropExit);
    }
    // body must not return 77, which the caller would take for rights that could not be dropped.
    const int status = body();
    std::cout.flush();
    std::fflush(nullptr);
    // _exit skips the exit handlers and static destructors copied from the parent, and flushes
    // nothing, hence the flushes just before.
    _exit(status);
  }
  int status = 0;
  // A signal can interrupt the wait with EINTR while the child still runs, so the wait is
  // repeated.
  while (waitpid(child, &status, 0) < 0) {
    if (errno != EINTR) return -1;
  }
  // A child ended by a signal has no exit status and counts as a failure.
  return WIFEXITED(status) ? WEXITSTATUS(status) : 1;
}
#endif

}  // namespace

TemporaryFolder::TemporaryFolder() {
  // The counter separates folders made within one process; the random number separates processes
  // running at the same time.
  static std::atomic<unsigned> counter{0};
  std::random_device seed;
  const auto base = std::filesystem::temp_directory_path();
  for (;;) {
    const auto candidate =
        base / ("varnel-test-" + std::to_string(seed()) + "-" +
                std::to_string(counter++));
    std::error_code error;
    // The result is true only when the folder was newly made, so one that already exists is passed
    // over and the next name is tried.
    if (std::filesystem::create_directory(candidate, error)) {
      path_ = candidate;
      return;
    }
  }
}

TemporaryFolder::~TemporaryFolder() {
  // The error code overloads keep a failed cleanup from throwing out of the destructor.
  std::error_code error;
  // Give back any rights a test took away so the folder can go.
  std::filesystem::permissions(path_, std::filesystem::perms::owner_all,
                               std::filesystem::perm_options::add, error);
  std::filesystem::remove_all(path_, error);
}

void writeFile(const std::filesystem::path& path, std::string_view bytes) {
  // Binary mode keeps line feeds as they are on Windows, so fixtures have the same bytes
  // everywhere.
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

std::string readFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream content;
  // A file that did not open yields no characters, which leaves the text empty.
  content << in.rdbuf();
  return content.str();
}

std::filesystem::path sharedDir() {
  std::error_code error;
  const std::filesystem::path dir = hostPath(VARNEL_SHARED_DIR);
  // The data subfolder has to exist too; a folder without it counts as absent.
  if (std::filesystem::is_directory(dir / "data", error)) return dir;
  return {};
}

std::filesystem::path examplesDir() { return hostPath(VARNEL_EXAMPLES_DIR); }

std::string platformText(std::string_view text) {
#ifdef _WIN32
  std::string converted;
  // Room for one added character in eight; text with shorter lines only makes the string grow
  // again.
  converted.reserve(text.size() + text.size() / 8);
  for (char c : text) {
    // A "\r" already present is kept, so "\r\n" becomes "\r\r\n", as in a text-mode stream.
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
  // Without root, modes already bind this process, so body's failures reach the running test
  // directly.
  if (geteuid() != 0) {
    body();
    return true;
  }
  openToEveryone(folder);
  const int status = runAsUnprivilegedUser(folder, [&] {
    body();
    // The child's test results vanish with its memory, so only this status carries a failure back.
    // One recorded before the fork counts as well, since the child inherits it.
    return ::testing::Test::HasFailure() ? 1 : 0;
  });
  if (status == -1 || status == cannotDropExit) {
    why = std::string("root, and cannot run the test as ") + unprivilegedUser +
          " with " + folder.string() + " in reach";
    return false;
  }
  // body did run, so the result is true even when it failed; the failure is recorded here in the
  // calling test.
  EXPECT_EQ(status, 0) << "run as " << unprivilegedUser
                       << ", the test failed as said above";
  return true;
#endif
}

std::filesystem::path unprivilegedProgram(const std::filesystem::path& program,
                                          const std::filesystem::path& folder) {
#ifndef _WIN32
  openToEveryone(folder);
  // Only status 1, the user being unable to execute program, leads to a copy. With -1 or 77
  // nothing was learned and the original path is returned.
  if (geteuid() == 0 &&
      runAsUnprivilegedUser(folder, [&] {
        return access(program.c_str(), X_OK) == 0 ? 0 : 1;
      }) == 1) {
    const std::filesystem::path copy = folder / program.filename();
    std::error_code error;
    // Overwriting lets a test ask twice with the same folder. If copying fails, the original path
    // is returned.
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

std::string oldFormHead() { return "THERMO\n   300.000  1000.000  5000.000\n"; }

std::array<std::string, 4> unitOldFormLines(std::string_view name) {
  // clang-format off
  std::array<std::string, 4> lines = {
      "                  TEST  N   2               G   200.000  6000.000 1000.00      1",
      " 1.00000000E+00 0.00000000E+00 0.00000000E+00 0.00000000E+00 0.00000000E+00    2",
      " 0.00000000E+00-5.00000000E+00 1.00000000E+00 0.00000000E+00 0.00000000E+00    3",
      " 0.00000000E+00 0.00000000E+00 0.00000000E+00-5.00000000E+00                   4"};
  // clang-format on
  lines[0].replace(0, name.size(), name);
  // name has replaced as many leading blanks as it has characters, so the later columns stay in
  // place for up to 18.
  return lines;
}

std::string unitOldFormRecord(std::string_view name) {
  std::string text;
  for (const std::string& line : unitOldFormLines(name)) text += line + "\n";
  return text;
}

std::string newFormHead() {
  return "thermo\n   200.000  1000.000  6000.000 20000.000   12/20/26\n";
}

std::string sampleNewFormDataLine(char intervalCount) {
  std::string line =
      " 1 VNL26  N   2.00    0.00    0.00    0.00    0.00 0   28.0134000   "
      "       0.000";
  // Index 1 is column 2; a digit other than the real number of intervals makes a faulty record on
  // purpose.
  line[1] = intervalCount;
  return line;
}

std::array<std::string, 3> sampleNewFormIntervalLines(double low, double high,
                                                      char termCount) {
  // Two fields of 11 characters and the terminating zero: 200 and 6000 become "    200.000
  // 6000.000".
  char bounds[23];
  std::snprintf(bounds, sizeof bounds, "%11.3f%11.3f", low, high);
  return {std::string(bounds) + termCount +
              " -2.0 -1.0  0.0  1.0  2.0  3.0  4.0  0.0         8670.000",
          " 0.000000000D+00 0.000000000D+00 3.500000000D+00 0.000000000D+00 "
          "0.000000000D+00",
          " 0.000000000D+00 0.000000000D+00                -1.000000000D+03 "
          "4.000000000D+00"};
}

std::string sampleNewFormRecord(std::string_view name, std::string_view remark,
                                char termCount, char intervalCount,
                                std::size_t intervals) {
  constexpr std::size_t nameWidth = 15;
  std::string text(name);
  // Only shorter names are resized, because resize would cut a longer one.
  if (text.size() < nameWidth) text.resize(nameWidth, ' ');
  text += remark;
  text += "\n" + sampleNewFormDataLine(intervalCount) + "\n";
  // intervals is independent of intervalCount, so a record can announce more or fewer intervals
  // than it holds.
  for (std::size_t i = 0; i < intervals; ++i) {
    for (const std::string& line :
         sampleNewFormIntervalLines(200, 6000, termCount)) {
      text += line + "\n";
    }
  }
  return text;
}

}  // namespace varnel::testing
