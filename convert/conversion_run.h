#ifndef VARNEL_CONVERT_CONVERSION_RUN_H_
#define VARNEL_CONVERT_CONVERSION_RUN_H_

#include <ostream>
#include <string>

#include "convert/conversion.h"

namespace varnel {

// Exit statuses of a conversion run.
inline constexpr int convertExitComplete = 0;  // everything asked for written
inline constexpr int convertExitPartial = 1;   // written, but species left
                                               // out or not found
inline constexpr int convertExitFailed = 2;    // usage error, unreadable
                                               // input, or nothing written

// Converts the file at inputPath to outputPath ("-" for standard output)
// as options say, and writes the messages (formatConversionMessages, or
// one "path: error: ..." line) to messages. The output is written whole
// or not at all: through a temporary file beside it, renamed onto it when
// complete; an output that is the input file is refused. Returns the exit
// status.
// end, when given, receives what the run did, or the path and the reason of
// its failure.
struct ConversionEnd {
  ConvertResult result;
  std::string failedPath;  // empty unless the run failed
  std::string failure;
};
int runConversion(const std::string& inputPath, const std::string& outputPath,
                  const ConvertOptions& options, std::ostream& messages,
                  ConversionEnd* end = nullptr);

}  // namespace varnel

#endif  // VARNEL_CONVERT_CONVERSION_RUN_H_
