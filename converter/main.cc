#include <iostream>
#include <string>

#include "app/standard_output.h"
#include "convert/atomic_output.h"
#include "convert/conversion_run.h"
#include "converter/convert_command_line.h"

// varnel-convert input.ext [-new/-old] --to old|new|yaml -o OUTPUT
// [--species A,B,...] [--species-from FILE] [--sort]: read the command
// line, convert, exit 0, 1 or 2.
int main(int argc, char* argv[]) try {
  varnel::ConvertCommandLine commandLine;
  const int status =
      varnel::parseConvertCommandLine(argc, argv, commandLine);
  if (status >= 0) return status;
  // Standard output sent to the input ("> in.dat") has emptied it already.
  if (commandLine.outputPath == "-" &&
      varnel::standardOutputIsFile(commandLine.inputPath)) {
    std::cerr << "-: error: the output is the input file\n";
    return varnel::convertExitFailed;
  }
  // A regular input file is mapped (check/file_text.h): should it shrink
  // under the conversion, the unfinished output goes and the run ends with
  // a message, the target as it was; runConversion finds the other changes
  // at its end.
  commandLine.run.mapFile = true;
  varnel::FileText::onLostMapping(
      varnel::inputChangeMessage(commandLine.inputPath,
                                 varnel::FileChange::shrank),
      varnel::convertExitFailed, varnel::removeUnfinishedOutput);
  return varnel::runConversion(commandLine.inputPath, commandLine.outputPath,
                               commandLine.options, std::cerr,
                               commandLine.run);
} catch (const std::exception&) {
  // Only memory can run out here; the conversion itself throws nothing.
  std::cerr << "varnel-convert: out of memory\n";
  return varnel::convertExitFailed;
}
