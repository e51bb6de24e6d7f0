#include "app/run.h"

#include <filesystem>
#include <fstream>
#include <iostream>
#include <system_error>
#include <utility>

#include "app/command_line.h"
#include "app/list_report.h"
#include "app/standard_output.h"
#include "readers/new_form_reader.h"
#include "readers/old_form_reader.h"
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

// Hands the run's database, on every way out of the run, to a holder that
// lives until the process ends: releasing hundreds of thousands of records
// one by one would be the last, and a needless, part of a large run. The
// holder stays reachable through a static pointer, so leak checkers do not
// report it; a later run in the same process releases the one before.
class KeptUntilExit {
 public:
  explicit KeptUntilExit(ThermoDatabase& database)
      : database_(database), holder_(holder()) {}
  ~KeptUntilExit() { holder_ = std::move(database_); }
  KeptUntilExit(const KeptUntilExit&) = delete;
  KeptUntilExit& operator=(const KeptUntilExit&) = delete;

 private:
  static ThermoDatabase& holder() {
    static ThermoDatabase* const kept = new ThermoDatabase;
    return *kept;
  }

  ThermoDatabase& database_;
  ThermoDatabase& holder_;
};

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

  // A report that is the input, or the file standard output goes to, would
  // destroy the input or be spliced with the console messages.
  if (sameFile(commandLine.outputName, commandLine.inputPath) ||
      standardOutputIsFile(commandLine.outputName)) {
    std::cout << "failed to open [" << commandLine.outputName << "].\n";
    return exitFailure;
  }
  std::ofstream report(commandLine.outputName, std::ios::out | std::ios::trunc);
  if (!report) {
    std::cout << "failed to open [" << commandLine.outputName << "].\n";
    return exitFailure;
  }
  const int written = writeListReport(report, database);
  report.close();
  if (!report) {
    std::cout << "failed to write [" << commandLine.outputName << "].\n";
    return exitFailure;
  }
  return written == 0 ? exitSuccess : exitFailure;
}

}  // namespace varnel
