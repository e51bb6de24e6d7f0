#include "process_runner.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <sstream>

extern char** environ;

namespace varnel::testing {

namespace {

std::string slurp(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream content;
  content << in.rdbuf();
  return content.str();
}

}  // namespace

ProcessResult runProcess(const std::filesystem::path& program,
                         const std::vector<std::string>& arguments,
                         const std::filesystem::path& workingDir) {
  ProcessResult result;
  // The child's output goes to files beside the working folder, so nothing
  // the test checks for in the folder is disturbed.
  const std::filesystem::path outPath =
      workingDir.parent_path() / (workingDir.filename().string() + ".stdout");
  const std::filesystem::path errPath =
      workingDir.parent_path() / (workingDir.filename().string() + ".stderr");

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
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, outPath.c_str(),
                                   O_WRONLY | O_CREAT | O_TRUNC, 0644);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, errPath.c_str(),
                                   O_WRONLY | O_CREAT | O_TRUNC, 0644);
  posix_spawn_file_actions_addchdir_np(&actions, workingDir.c_str());
  pid_t child = 0;
  const int spawned = posix_spawn(&child, argvText[0].c_str(), &actions,
                                  nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (spawned == 0) {
    int status = 0;
    if (waitpid(child, &status, 0) == child) {
      if (WIFEXITED(status)) result.exitCode = WEXITSTATUS(status);
      else if (WIFSIGNALED(status)) result.exitCode = 128 + WTERMSIG(status);
    }
  }
  result.output = slurp(outPath);
  result.errors = slurp(errPath);
  std::error_code error;
  std::filesystem::remove(outPath, error);
  std::filesystem::remove(errPath, error);
  return result;
}

}  // namespace varnel::testing
