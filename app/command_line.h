#ifndef VARNEL_APP_COMMAND_LINE_H_
#define VARNEL_APP_COMMAND_LINE_H_

#include <string>
#include <string_view>

#include "varnel/file_form.h"

namespace varnel {

inline constexpr std::string_view bannerText = "Oktavo rev. 2021.09.17m1";
inline constexpr std::string_view usageText =
    "usage: Varnel input.ext [-new/-old]\n";

// What an accepted command line yields for the run.
struct CommandLine {
  std::string inputPath;   // the first argument, as typed
  std::string outputName;  // fileStem(inputPath) + ".lst"
  FileForm form = FileForm::oldForm;
};

// The file name of path without its directories (after the last '/' or '\')
// and without its last extension.
std::string fileStem(std::string_view path);

// fileStem(inputPath) + ".lst".
std::string outputName(std::string_view inputPath);

// Checks the user arguments (argv[1] onwards): an input path, optionally
// followed by "-new" or "-old". Returns 0 and fills commandLine, or -1 when
// the arguments are not accepted.
int parseCommandLine(int argc, const char* const argv[],
                     CommandLine& commandLine);

}  // namespace varnel

#endif  // VARNEL_APP_COMMAND_LINE_H_
