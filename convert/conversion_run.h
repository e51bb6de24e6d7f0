#ifndef VARNEL_CONVERT_CONVERSION_RUN_H_
#define VARNEL_CONVERT_CONVERSION_RUN_H_

#include <ostream>
#include <string>

#include "check/file_text.h"
#include "convert/conversion.h"

namespace varnel {

// Exit statuses of a conversion run.
inline constexpr int convertExitComplete = 0;  // everything asked for written
inline constexpr int convertExitPartial = 1;   // written, but species left
                                               // out or not found
inline constexpr int convertExitFailed = 2;    // usage error, unreadable
                                               // input, or nothing written

// The message of a run whose input file another program wrote while it was
// converted: "varnel-convert: PATH: error: the file shrank while it was
// being converted" (or "changed", for a file grown or rewritten in place),
// with its line feed. The same whether runConversion finds the change at
// its end or the input's mapping ends under the reading
// (FileText::onLostMapping).
std::string inputChangeMessage(const std::string& path, FileChange change);

// Converts the file at inputPath to outputPath ("-" for standard output)
// as options say, and writes the messages (formatConversionMessages, or
// one "path: error: ..." line) to messages. The output is written whole
// or not at all: through a temporary file beside it, renamed onto it when
// complete; an output that is the input file is refused. A regular input
// file that changed from before it was opened to the end of the run (its
// size or modification time) was read cut short or mixed: the run then
// writes inputChangeMessage and fails, the output not renamed into place.
// run gives the threads and whether the input is mapped. Returns the exit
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
                  const RunOptions& run = {}, ConversionEnd* end = nullptr);

}  // namespace varnel

#endif  // VARNEL_CONVERT_CONVERSION_RUN_H_
