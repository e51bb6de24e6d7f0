#ifndef VARNEL_TESTS_PROCESS_RUNNER_H_
#define VARNEL_TESTS_PROCESS_RUNNER_H_

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace varnel::testing {

// What a finished child process left behind.
struct ProcessResult {
  int exitCode = -1;       // -1 when the process could not be run
  std::string output;      // everything it wrote to standard output
  std::string errors;      // everything it wrote to standard error
};

// Runs program with the arguments in workingDir, standard input empty, and
// waits for it.
ProcessResult runProcess(const std::filesystem::path& program,
                         const std::vector<std::string>& arguments,
                         const std::filesystem::path& workingDir);

// How a shell would send standard output to a file.
enum class Redirection {
  truncate,  // "> file": created, or emptied when it exists
  append,    // ">> file": created, or written on at its end
  refused,   // the existing file opened for reading only: every write fails
  closed,    // ">&-": no standard output at all; the file is not used
};

// runProcess with standard output sent to outputFile, opened as redirection
// says, instead of being captured: ProcessResult::output stays empty.
ProcessResult runProcess(const std::filesystem::path& program,
                         const std::vector<std::string>& arguments,
                         const std::filesystem::path& workingDir,
                         const std::filesystem::path& outputFile,
                         Redirection redirection);

// A standard output that refuses what a program writes: where it goes in
// the test's folder (target, empty for none) and how it is opened.
struct UnwritableConsole {
  const char* what;    // for the test's trace: "> /dev/full"
  const char* target;  // "console.txt", which the test makes empty first
  Redirection redirection;
};

// A file opened for reading only, a closed standard output and, where the
// system has it, /dev/full.
std::vector<UnwritableConsole> unwritableConsoles();

#ifndef _WIN32
// Runs program as runProcess does while it writes into the named pipe
// pipe, which its arguments name as its output or, with toStandardOutput,
// its standard output goes to: duringRun is called once the first of its
// bytes are in the pipe and before any is taken out, and then the pipe is
// read to its end. A program that writes more than a pipe holds (64 KiB on
// Linux) is so at the writing and not yet done while duringRun runs, with no
// timing to it. received gets all the program wrote into the pipe.
ProcessResult runWhileWriting(const std::filesystem::path& program,
                              const std::vector<std::string>& arguments,
                              const std::filesystem::path& workingDir,
                              const std::filesystem::path& pipe,
                              bool toStandardOutput,
                              const std::function<void()>& duringRun,
                              std::string& received);
#endif

}  // namespace varnel::testing

#endif  // VARNEL_TESTS_PROCESS_RUNNER_H_
