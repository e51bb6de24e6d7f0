#include "app/run.h"

#include <filesystem>
#include <fstream>
#include <iostream>
#include <system_error>

#include "app/command_line.h"
#include "app/kept_until_exit.h"
#include "readers/new_form_reader.h"
#include "readers/old_form_reader.h"
#include "report/list_report.h"
#include "thermo/thermo_database.h"

namespace varnel {

namespace {

constexpr int exitSuccess = 0;
constexpr int exitFailure = 1;

// True when both paths name one existing file. Writing the report there
// would truncate the input it was made from.
bool sameFile(const std::string& a, const std::string& b) {
  std::error_code error;
  return std::filesystem::equivalent(a, b, error) && !error;
}

}  // namespace

int runVarnel(int argc, const char* const argv[]) {
  ThermoDatabase database;
  const KeptUntilExit keptUntilExit(database);
  std::cout << bannerText << std::endl;

  CommandLine commandLine;
  if (parseCommandLine(argc, argv, commandLine) != 0) {
    std::cout << usageText;
    return exitFailure;
  }

  const int loaded = commandLine.form == InputForm::newForm
                         ? loadNewForm(database, commandLine.inputPath)
                         : loadOldForm(database, commandLine.inputPath);
  if (loaded != 0) {
    std::cout << "failed to read file [" << commandLine.inputPath << "].\n";
    return exitFailure;
  }

  if (sameFile(commandLine.outputName, commandLine.inputPath)) {
    std::cout << "failed to open [" << commandLine.outputName << "].\n";
    return exitFailure;
  }
  std::ofstream report(commandLine.outputName, std::ios::out | std::ios::trunc);
  if (!report) {
    std::cout << "failed to open [" << commandLine.outputName << "].\n";
    return exitFailure;
  }
  const int written = writeListReport(report, database);
  if (written != 0) std::cout << "calculation error.\n";
  report.close();
  if (!report) {
    std::cout << "failed to write [" << commandLine.outputName << "].\n";
    return exitFailure;
  }
  return written == 0 ? exitSuccess : exitFailure;
}

}  // namespace varnel
