#ifndef VARNEL_CHECKER_CHECK_COMMAND_LINE_H_
#define VARNEL_CHECKER_CHECK_COMMAND_LINE_H_

#include <string>

#include "check/checker.h"
#include "check/file_text.h"
#include "check/finding_selection.h"
#include "checker/finding_output.h"

namespace varnel {

// Exit statuses of varnel-check.
inline constexpr int checkExitClean = 0;     // no errors
inline constexpr int checkExitErrors = 1;    // errors, or the file unreadable
inline constexpr int checkExitUsage = 2;     // the command line is wrong
inline constexpr int checkExitNotWritten = 2;  // the output cannot be written
inline constexpr int checkExitFileChanged = 2;  // another program wrote the file meanwhile

// The message of a check whose file another program wrote while it was
// checked: "varnel-check: PATH: error: the file shrank while it was being
// checked" (or "changed", for a file grown or rewritten in place), with its
// line feed. The same whether the change is found at the end of the run
// (changeSince) or the mapping ends under the check
// (FileText::onLostMapping).
std::string changeMessage(const std::string& path, FileChange change);

// How the findings are written.
enum class OutputFormat { text, json, sarif };

// What the command line asks for.
struct CheckCommandLine {
  std::string inputPath;
  CheckOptions options;
  RunOptions run;  // the threads (-j); mapping is the program's choice
  OutputFormat format = OutputFormat::text;
  OutputOptions output;         // notes, the most findings shown
  FindingSelection selection;   // --select, --ignore
  bool warningsAsErrors = false;
  bool listCodes = false;  // list the finding codes instead of checking
};

// Parses argv as "varnel-check [options] input.ext [-new/-old]". Like
// Varnel, -new or -old may follow the input; they are also taken before it,
// and as --new, --old or --form old|new (companion/form_options.h). Returns
// -1 when the run is to go on with commandLine filled (with --list-codes,
// no input is needed); otherwise the exit status, after printing the help
// or version text (status 0) or the usage error on standard error
// (checkExitUsage). A code in --select or --ignore that the checker does
// not know is a usage error that lists the known codes; so is a value of
// -j or --max-findings that is not a whole number of 1 or more, whose
// message says so.
int parseCheckCommandLine(int argc, const char* const argv[],
                          CheckCommandLine& commandLine);

// The exit status for the report: checkExitErrors when it holds an error,
// or with warningsAsErrors a warning; checkExitClean otherwise.
int checkExitStatus(const CheckReport& report, bool warningsAsErrors);

}  // namespace varnel

#endif  // VARNEL_CHECKER_CHECK_COMMAND_LINE_H_
