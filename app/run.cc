#include "app/run.h"

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <new>
#include <string_view>
#include <system_error>

#include "app/command_line.h"
#include "app/kept_until_exit.h"
#include "app/standard_output.h"
#include "readers/thermo_reader.h"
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

void printWriteFailure(const std::string& outputName) {
  std::cout << "failed to write [" << outputName << "].\n";
}

// Opens the report for writing, emptying it. Returns 0, or -1 when it cannot
// be opened, when memory runs out, or when it is the input or the file
// standard output goes to: a report written there would destroy the input
// or be spliced with the console messages.
int openReport(std::ofstream& report, const CommandLine& commandLine) {
  const std::string& outputName = commandLine.outputName;
  try {
    if (sameFile(outputName, commandLine.inputPath) ||
        standardOutputIsFile(outputName)) {
      return -1;
    }
    report.open(outputName, std::ios::out | std::ios::trunc);
  } catch (const std::bad_alloc&) {
    return -1;
  }
  return report ? 0 : -1;
}

// Reads path in form and prints the load message: the count of names new
// to database, then text, the path as given and "]".
int loadAndSay(ThermoDatabase& database, const std::string& path,
               FileForm form, std::string_view text) {
  const std::size_t before = database.speciesCount();
  if (readThermoFile(database, path, form) != StatusCode::ok) return -1;
  std::cout << database.speciesCount() - before << text << path << "]\n";
  return 0;
}

// Whether every console message reached standard output: pending output
// is flushed, and a write refused at any point of the run (a full disk,
// "> /dev/full", a closed standard output) shows in the stream's state.
bool consoleWritten() {
  std::cout.flush();
  return std::cout && std::fflush(stdout) == 0 && std::ferror(stdout) == 0;
}

// The run as the user sees it, its messages and report; runVarnel adds the
// check of the console.
int runStages(int argc, const char* const argv[]) {
  ThermoDatabase database;
  const KeptUntilExit keptUntilExit(database);
  std::cout << bannerText << std::endl;

  CommandLine commandLine;
  if (parseCommandLine(argc, argv, commandLine) != 0) {
    std::cout << usageText;
    return exitFailure;
  }
  if (loadStage(database, commandLine) != 0) return exitFailure;

  const std::string& outputName = commandLine.outputName;
  std::ofstream report;
  if (openReport(report, commandLine) != 0) {
    std::cout << "failed to open [" << outputName << "].\n";
    return exitFailure;
  }
  const int written = writeStage(report, database, outputName);
  if (report) {
    // Some file systems report a failed write only when the file is closed.
    report.close();
    if (!report) {
      printWriteFailure(outputName);
      return exitFailure;
    }
  }
  return written == 0 ? exitSuccess : exitFailure;
}

}  // namespace

int loadOldForm(ThermoDatabase& database, const std::string& path) {
  return loadAndSay(database, path, FileForm::oldForm,
                    " thermodata loaded from [");
}

int loadNewForm(ThermoDatabase& database, const std::string& path) {
  return loadAndSay(database, path, FileForm::newForm,
                    " thermodata (new form) loaded from [");
}

int loadStage(ThermoDatabase& database, const CommandLine& commandLine) {
  int loaded = -1;
  // The readers report no failure of their own for exhausted memory: the
  // standard containers throw, and this is where that ends the stage.
  try {
    loaded = commandLine.form == FileForm::newForm
                 ? loadNewForm(database, commandLine.inputPath)
                 : loadOldForm(database, commandLine.inputPath);
  } catch (const std::bad_alloc&) {
    loaded = -1;
  }
  if (loaded != 0) {
    std::cout << "failed to read file [" << commandLine.inputPath << "].\n";
    return -1;
  }
  return 0;
}

int writeStage(std::ostream& out, const ThermoDatabase& database,
               const std::string& outputName) {
  int written = -1;
  try {
    ReportEnd end;
    written = writeListReport(out, database, &end);
    // No file can give an element the table lacks; should one come, it is
    // said as the element order has always said it.
    for (const std::int32_t atomicNumber : end.unsupportedElements) {
      std::cout << "\nERROR elementTable [unsupported element #"
                << atomicNumber << "]\n\n";
    }
    if (written != 0) std::cout << "calculation error.\n";
    out.flush();
  } catch (const std::bad_alloc&) {
    out.setstate(std::ios::badbit);
  }
  if (!out) {
    printWriteFailure(outputName);
    return -1;
  }
  return written;
}

int runVarnel(int argc, const char* const argv[]) {
  const int exitCode = runStages(argc, argv);
  // A run whose messages could not be written has told its user nothing.
  return consoleWritten() ? exitCode : exitFailure;
}

}  // namespace varnel
