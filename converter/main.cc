#include <fstream>
#include <iostream>
#include <string>

#include "app/standard_output.h"
#include "convert/atomic_output.h"
#include "convert/conversion.h"
#include "converter/conversion_messages.h"
#include "converter/convert_command_line.h"

#if defined(_WIN32)
#include <fcntl.h>
#include <io.h>
#endif

namespace {

int failure(const std::string& path, const std::string& message) {
  std::cerr << path << ": error: " << message << "\n";
  return varnel::convertExitFailed;
}

}  // namespace

// varnel-convert input.ext [-new/-old] --to old|new|yaml -o OUTPUT
// [--species A,B,...] [--species-from FILE] [--sort]: read the command
// line and the input, write the output whole or not at all, say what was
// left out and repaired, exit 0, 1 or 2.
int main(int argc, char* argv[]) try {
  varnel::ConvertCommandLine commandLine;
  const int status = varnel::parseConvertCommandLine(argc, argv, commandLine);
  if (status >= 0) return status;
  const std::string& input = commandLine.inputPath;
  const std::string& output = commandLine.outputPath;
  const bool toStandardOutput = output == "-";

  if (toStandardOutput ? varnel::standardOutputIsFile(input)
                       : varnel::sameFile(input, output)) {
    return failure(output, "the output is the input file");
  }
  std::ifstream file(input, std::ios::binary);
  if (!file.is_open()) return failure(input, "cannot open it");

  varnel::ConvertResult result;
  std::string message;
  if (toStandardOutput) {
#if defined(_WIN32)
    _setmode(_fileno(stdout), _O_BINARY);
#endif
    if (varnel::convertStream(file, commandLine.options, std::cout, result,
                              message) != 0) {
      return failure(input, message);
    }
  } else {
    varnel::AtomicOutput out;
    if (out.open(output, message) != 0) return failure(output, message);
    if (varnel::convertStream(file, commandLine.options, out.stream(), result,
                              message) != 0) {
      return failure(input, message);
    }
    if (out.commit(message) != 0) return failure(output, message);
  }

  std::cerr << varnel::formatConversionMessages(result, input);
  const bool complete =
      result.summary.leftOut.empty() && result.notFound.empty();
  return complete ? varnel::convertExitComplete : varnel::convertExitPartial;
} catch (const std::exception&) {
  // Only memory can run out here; the conversion itself throws nothing.
  std::cerr << "varnel-convert: out of memory\n";
  return varnel::convertExitFailed;
}
