#include "process_runner.h"

#ifdef _WIN32
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>
#else
#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

#include <atomic>
#include <fstream>
#include <sstream>
#include <thread>

#ifndef _WIN32
extern char** environ;
#endif

namespace varnel::testing {

namespace {

std::string slurp(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream content;
  content << in.rdbuf();
  return content.str();
}

#ifdef _WIN32

// A child that runs this long is taken as hung and ended, so a fault cannot
// stall the whole suite.
constexpr DWORD childTimeoutMilliseconds = 120000;

// Paths baked in at build time are the build host's. Under Wine the host's
// root is drive Z:, so "/a/b" becomes "Z:\a\b"; other paths are kept.
std::filesystem::path hostPath(const std::filesystem::path& path) {
  std::string text = path.string();
  if (text.empty() || text.front() != '/') return path;
  for (char& c : text) {
    if (c == '/') c = '\\';
  }
  return "Z:" + text;
}

// One argument as the C runtime splits the command line back: quoted when
// it is empty or holds blanks or quotes, with the backslashes before a quote
// (and before the closing quote) doubled.
std::string quotedArgument(const std::string& argument) {
  if (!argument.empty() &&
      argument.find_first_of(" \t\n\v\"") == std::string::npos) {
    return argument;
  }
  std::string text = "\"";
  std::size_t backslashes = 0;
  for (char c : argument) {
    if (c == '\\') {
      ++backslashes;
      continue;
    }
    text.append(c == '"' ? 2 * backslashes + 1 : backslashes, '\\');
    backslashes = 0;
    text += c;
  }
  text.append(2 * backslashes, '\\');
  text += '"';
  return text;
}

// A kernel handle closed when it goes out of scope.
class OwnedHandle {
 public:
  explicit OwnedHandle(HANDLE handle) : handle_(handle) {}
  ~OwnedHandle() {
    if (valid()) CloseHandle(handle_);
  }
  OwnedHandle(const OwnedHandle&) = delete;
  OwnedHandle& operator=(const OwnedHandle&) = delete;

  HANDLE get() const { return handle_; }
  bool valid() const {
    return handle_ != nullptr && handle_ != INVALID_HANDLE_VALUE;
  }

 private:
  HANDLE handle_;
};

// Opens a file whose handle the child inherits.
HANDLE openForChild(const std::string& path, DWORD access,
                    DWORD disposition) {
  SECURITY_ATTRIBUTES security = {};
  security.nLength = sizeof(security);
  security.bInheritHandle = TRUE;
  return CreateFileA(path.c_str(), access,
                     FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                     &security, disposition, FILE_ATTRIBUTE_NORMAL, nullptr);
}

// The handle the child's standard output goes to; none when closed.
HANDLE openOutputForChild(const std::filesystem::path& outPath,
                          Redirection redirection) {
  const std::string path = hostPath(outPath).string();
  switch (redirection) {
    case Redirection::truncate:
      return openForChild(path, GENERIC_WRITE, CREATE_ALWAYS);
    case Redirection::append:
      // Without FILE_WRITE_DATA every write goes to the end, as with
      // O_APPEND.
      return openForChild(path, FILE_APPEND_DATA | SYNCHRONIZE, OPEN_ALWAYS);
    case Redirection::refused:
      return openForChild(path, GENERIC_READ, OPEN_EXISTING);
    case Redirection::closed:
      break;
  }
  return INVALID_HANDLE_VALUE;
}

// Runs the child with its standard streams on the given files and returns
// its exit code, or -1 when it could not be run or had to be ended.
int runChild(const std::filesystem::path& program,
             const std::vector<std::string>& arguments,
             const std::filesystem::path& workingDir,
             const std::filesystem::path& outPath, Redirection redirection,
             const std::filesystem::path& errPath) {
  const std::string programText = hostPath(program).string();
  std::string commandLine = quotedArgument(programText);
  for (const std::string& argument : arguments) {
    commandLine += ' ';
    commandLine += quotedArgument(argument);
  }

  const OwnedHandle input(openForChild("NUL", GENERIC_READ, OPEN_EXISTING));
  const OwnedHandle output(openOutputForChild(outPath, redirection));
  const OwnedHandle errors(
      openForChild(hostPath(errPath).string(), GENERIC_WRITE, CREATE_ALWAYS));
  if (!input.valid() || !errors.valid()) return -1;
  if (!output.valid() && redirection != Redirection::closed) return -1;

  STARTUPINFOA startup = {};
  startup.cb = sizeof(startup);
  startup.dwFlags = STARTF_USESTDHANDLES;
  startup.hStdInput = input.get();
  startup.hStdOutput = output.get();
  startup.hStdError = errors.get();
  PROCESS_INFORMATION process = {};
  const std::string workingDirText = hostPath(workingDir).string();
  if (!CreateProcessA(programText.c_str(), commandLine.data(), nullptr,
                      nullptr, TRUE, CREATE_NO_WINDOW, nullptr,
                      workingDirText.c_str(), &startup, &process)) {
    return -1;
  }
  const OwnedHandle child(process.hProcess);
  const OwnedHandle thread(process.hThread);

  int exitCode = -1;
  if (WaitForSingleObject(child.get(), childTimeoutMilliseconds) ==
      WAIT_OBJECT_0) {
    DWORD code = 0;
    if (GetExitCodeProcess(child.get(), &code)) {
      exitCode = static_cast<int>(code);
    }
  } else {
    TerminateProcess(child.get(), 1);
    WaitForSingleObject(child.get(), childTimeoutMilliseconds);
  }
  return exitCode;
}

#else

int runChild(const std::filesystem::path& program,
             const std::vector<std::string>& arguments,
             const std::filesystem::path& workingDir,
             const std::filesystem::path& outPath, Redirection redirection,
             const std::filesystem::path& errPath) {
  std::vector<std::string> argvText;
  argvText.push_back(program.string());
  argvText.insert(argvText.end(), arguments.begin(), arguments.end());
  std::vector<char*> argv;
  for (std::string& text : argvText) argv.push_back(text.data());
  argv.push_back(nullptr);

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null",
                                   O_RDONLY, 0);
  switch (redirection) {
    case Redirection::truncate:
    case Redirection::append:
      posix_spawn_file_actions_addopen(
          &actions, STDOUT_FILENO, outPath.c_str(),
          O_WRONLY | O_CREAT |
              (redirection == Redirection::append ? O_APPEND : O_TRUNC),
          0644);
      break;
    case Redirection::refused:
      posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO,
                                       outPath.c_str(), O_RDONLY, 0);
      break;
    case Redirection::closed:
      posix_spawn_file_actions_addclose(&actions, STDOUT_FILENO);
      break;
  }
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, errPath.c_str(),
                                   O_WRONLY | O_CREAT | O_TRUNC, 0644);
  posix_spawn_file_actions_addchdir_np(&actions, workingDir.c_str());
  pid_t child = 0;
  const int spawned = posix_spawn(&child, argvText[0].c_str(), &actions,
                                  nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  int exitCode = -1;
  if (spawned == 0) {
    int status = 0;
    if (waitpid(child, &status, 0) == child) {
      if (WIFEXITED(status)) exitCode = WEXITSTATUS(status);
      else if (WIFSIGNALED(status)) exitCode = 128 + WTERMSIG(status);
    }
  }
  return exitCode;
}

#endif

// The files beside the working folder that take the child's output, so
// nothing the test checks for in the folder is disturbed. Each run gets
// names of its own: under Wine a file removed after one run may still be
// pending deletion when the next run creates one of the same name, and the
// child's writes to it are then lost.
std::filesystem::path besideFolder(const std::filesystem::path& workingDir,
                                   const char* extension) {
  static std::atomic<unsigned> runs{0};
  return workingDir.parent_path() /
         (workingDir.filename().string() + "." + std::to_string(++runs) +
          extension);
}

}  // namespace

ProcessResult runProcess(const std::filesystem::path& program,
                         const std::vector<std::string>& arguments,
                         const std::filesystem::path& workingDir) {
  const std::filesystem::path outPath = besideFolder(workingDir, ".stdout");
  ProcessResult result = runProcess(program, arguments, workingDir, outPath,
                                    Redirection::truncate);
  result.output = slurp(outPath);
  std::error_code error;
  std::filesystem::remove(outPath, error);
  return result;
}

ProcessResult runProcess(const std::filesystem::path& program,
                         const std::vector<std::string>& arguments,
                         const std::filesystem::path& workingDir,
                         const std::filesystem::path& outputFile,
                         Redirection redirection) {
  ProcessResult result;
  const std::filesystem::path errPath = besideFolder(workingDir, ".stderr");
  result.exitCode = runChild(program, arguments, workingDir, outputFile,
                             redirection, errPath);
  result.errors = slurp(errPath);
  std::error_code error;
  std::filesystem::remove(errPath, error);
  return result;
}

#ifndef _WIN32
ProcessResult runWhileWriting(const std::filesystem::path& program,
                              const std::vector<std::string>& arguments,
                              const std::filesystem::path& workingDir,
                              const std::filesystem::path& pipe,
                              bool toStandardOutput,
                              const std::function<void()>& duringRun,
                              std::string& received) {
  received.clear();
  ProcessResult result;
  if (mkfifo(pipe.c_str(), 0600) != 0) return result;
  // The read end is open first, so that the program's open need not wait.
  const int readEnd = ::open(pipe.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (readEnd < 0) return result;
  std::atomic<bool> ended{false};
  std::thread run([&] {
    result = toStandardOutput
                 ? runProcess(program, arguments, workingDir, pipe,
                              Redirection::truncate)
                 : runProcess(program, arguments, workingDir);
    ended = true;
  });
  // A pipe never written to reads as nothing, not as ended, until a writer
  // comes; a program that fails before it writes has its run end the wait.
  pollfd waiting{readEnd, POLLIN, 0};
  while (::poll(&waiting, 1, 100) == 0) {
    if (ended) break;
  }
  duringRun();
  fcntl(readEnd, F_SETFL, fcntl(readEnd, F_GETFL) & ~O_NONBLOCK);
  char buffer[1 << 16];
  for (ssize_t got; (got = ::read(readEnd, buffer, sizeof buffer)) > 0;) {
    received.append(buffer, static_cast<std::size_t>(got));
  }
  run.join();
  ::close(readEnd);
  return result;
}
#endif

std::vector<UnwritableConsole> unwritableConsoles() {
  std::vector<UnwritableConsole> consoles = {
      {"a file opened for reading only", "console.txt", Redirection::refused},
      {"closed (>&-)", "", Redirection::closed},
  };
  if (std::filesystem::exists("/dev/full")) {
    consoles.push_back({"> /dev/full", "/dev/full", Redirection::truncate});
  }
  return consoles;
}

}  // namespace varnel::testing
