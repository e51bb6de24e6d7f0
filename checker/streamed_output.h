#ifndef VARNEL_CHECKER_STREAMED_OUTPUT_H_
#define VARNEL_CHECKER_STREAMED_OUTPUT_H_

// The program's three outputs written to a stream in pieces, the same bytes
// as formatFindingLines, formatFindingJson and formatFindingSarif: the text
// through a buffer of its own, the JSON and SARIF documents with each
// finding's item made and dumped on its own, chunks of findings on worker
// threads, instead of one tree of every finding dumped on one thread (figures
// in bench/README.md).

#include <ostream>
#include <string>

#include "check/checker.h"
#include "checker/finding_output.h"

namespace varnel {

// Each writes the output of report to out, sharing the work on threads
// (1: the calling thread alone). Returns false when out fails; throws
// std::bad_alloc when memory runs out, as formatFinding* do (a worker's
// failure too).
bool writeFindingLines(const CheckReport& report, const std::string& path,
                       const OutputOptions& output, std::ostream& out);
bool writeFindingJson(const CheckReport& report, const std::string& path,
                      const OutputOptions& output, unsigned threads,
                      std::ostream& out);
bool writeFindingSarif(const CheckReport& report, const std::string& path,
                       const OutputOptions& output, unsigned threads,
                       std::ostream& out);

}  // namespace varnel

#endif  // VARNEL_CHECKER_STREAMED_OUTPUT_H_
