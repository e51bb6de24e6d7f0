/*
 * Turns the arguments into an input path, a report name and a file form. The report name keeps no
 * directory of the input, so a relative open puts it in the current directory.
 */
#include "app/command_line.h"

namespace varnel {

std::string fileStem(std::string_view path) {
  const std::size_t separator = path.find_last_of("/\\");
  const std::string_view fileName =
      separator == std::string_view::npos ? path : path.substr(separator + 1);
  // Searching only the file name keeps dots in directories out: "runs.d/in" gives "in", "a.b.dat"
  // gives "a.b", ".dat" gives "".
  const std::size_t dot = fileName.rfind('.');
  return std::string(dot == std::string_view::npos ? fileName
                                                   : fileName.substr(0, dot));
}

std::string outputName(std::string_view inputPath) {
  return fileStem(inputPath) + ".lst";
}

int parseCommandLine(int argc, const char* const argv[],
                     CommandLine& commandLine) {
  const int userArguments = argc - 1;
  if (userArguments != 1 && userArguments != 2) return -1;
  commandLine.inputPath = argv[1];
  commandLine.outputName = outputName(commandLine.inputPath);
  commandLine.form = FileForm::oldForm;
  if (userArguments == 2) {
    const std::string_view option = argv[2];
    if (option == "-new") {
      commandLine.form = FileForm::newForm;
    } else if (option != "-old") {
      // commandLine is already filled here, so only the return value tells of the rejection.
      return -1;
    }
  }
  return 0;
}

}  // namespace varnel
