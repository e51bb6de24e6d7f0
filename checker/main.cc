#include <iostream>
#include <string>

#include "check/checker.h"
#include "check/finding_selection.h"
#include "checker/check_command_line.h"
#include "checker/finding_output.h"
#include "checker/kept_report.h"
#include "checker/streamed_output.h"

namespace {

// Standard output refused the findings (> /dev/full, closed): nobody heard
// whether there are errors, so the exit status cannot say either.
int outputNotWritten() {
  std::cerr << "varnel-check: error: the output cannot be written\n";
  return varnel::checkExitNotWritten;
}

}  // namespace

// varnel-check [options] input.ext [-new/-old]: read the command line,
// check the file, keep the findings asked for, print them, exit 0, 1 or 2.
int main(int argc, char* argv[]) try {
  varnel::CheckCommandLine commandLine;
  const int status = varnel::parseCheckCommandLine(argc, argv, commandLine);
  if (status >= 0) return status;
  if (commandLine.listCodes) {
    std::cout << varnel::formatFindingCodes() << std::flush;
    return std::cout ? varnel::checkExitClean : outputNotWritten();
  }

  // The file as it was before it is opened: one that another program wrote
  // by the end of the run was checked cut short or mixed, however it was
  // read, and its findings cannot stand.
  const varnel::FileStamp before = varnel::stampOf(commandLine.inputPath);
  // The file is mapped, which keeps a large one's memory small.
  commandLine.run.mapFile = true;
  // Should it shrink while it is mapped, the run ends with the message.
  varnel::FileText::onLostMapping(
      varnel::changeMessage(commandLine.inputPath, varnel::FileChange::shrank),
      varnel::checkExitFileChanged);
  varnel::CheckReport& report = varnel::reportKeptUntilExit();
  varnel::UncheckedFile unchecked;
  if (varnel::checkFile(commandLine.inputPath, commandLine.options, report,
                        unchecked, commandLine.run) != 0) {
    report.findings = {varnel::makeFinding(varnel::FindingCode::unreadableFile,
                                           0, "cannot check the file: " +
                                                  unchecked.message)};
  }
  varnel::applySelection(commandLine.selection, report);

  const std::string& path = commandLine.inputPath;
  const varnel::OutputOptions& output = commandLine.output;
  const unsigned threads = commandLine.run.jobs;
  bool written = false;
  switch (commandLine.format) {
    case varnel::OutputFormat::text:
      written = varnel::writeFindingLines(report, path, output, std::cout);
      break;
    case varnel::OutputFormat::json:
      written =
          varnel::writeFindingJson(report, path, output, threads, std::cout);
      break;
    case varnel::OutputFormat::sarif:
      written =
          varnel::writeFindingSarif(report, path, output, threads, std::cout);
      break;
  }
  std::cout.flush();
  const varnel::FileChange change = varnel::changeSince(before, path);
  if (change != varnel::FileChange::none) {
    std::cerr << varnel::changeMessage(path, change);
    return varnel::checkExitFileChanged;
  }
  if (!written || !std::cout) return outputNotWritten();
  return varnel::checkExitStatus(report, commandLine.warningsAsErrors);
} catch (const std::exception&) {
  // Only memory can run out here; the checker itself throws nothing.
  std::cout << "varnel-check: out of memory\n";
  return varnel::checkExitErrors;
}
