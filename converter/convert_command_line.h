#ifndef VARNEL_CONVERTER_CONVERT_COMMAND_LINE_H_
#define VARNEL_CONVERTER_CONVERT_COMMAND_LINE_H_

#include <string>

#include "convert/conversion.h"
#include "convert/conversion_run.h"

namespace varnel {

// What the command line asks for.
struct ConvertCommandLine {
  std::string inputPath;
  std::string outputPath;  // "-" for standard output
  ConvertOptions options;
  RunOptions run;  // the threads (-j); mapping is the program's choice
};

// Parses argv as "varnel-convert input.ext [-new/-old] --to old|new|yaml
// -o OUTPUT [--species A,B,...] [--species-from FILE] [--sort]
// [--as-varnel-reads]". The input
// form is given as -new or -old (before or after the input), --new or
// --old, or --form old|new. --species-from reads its file here. Returns -1
// when the run is to go on with commandLine filled; otherwise the exit
// status, after printing the help or version text (status 0) or a one-line
// error on standard error (convertExitFailed).
int parseConvertCommandLine(int argc, const char* const argv[],
                            ConvertCommandLine& commandLine);

}  // namespace varnel

#endif  // VARNEL_CONVERTER_CONVERT_COMMAND_LINE_H_
