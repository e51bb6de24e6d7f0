#include "checker/check_command_line.h"

#include <CLI/CLI.hpp>

#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "check/tolerances.h"
#include "companion/form_options.h"

namespace varnel {

namespace {

// The help's usage line in Varnel's own form.
class UsageFormatter : public CLI::Formatter {
 public:
  std::string make_usage(const CLI::App*, std::string) const override {
    return "Usage: varnel-check [options] input.ext [-new/-old]\n";
  }
};

}  // namespace

int parseCheckCommandLine(int argc, const char* const argv[],
                          CheckCommandLine& commandLine) {
  CLI::App app(
      "Checks a thermo file as Varnel reads it and says where and why it "
      "goes wrong: one line per finding, path:line[:column]: severity: "
      "message [SPECIES], then 'N species, E errors, W warnings'. Exit "
      "status 0 without errors, 1 with errors, 2 on a usage error.",
      "varnel-check");
  app.set_version_flag("--version", "varnel-check " VARNEL_VERSION);
  app.formatter(std::make_shared<UsageFormatter>());

  bool noNotes = false;
  CheckOptions& options = commandLine.options;
  app.add_option("input.ext", commandLine.inputPath, "the thermo file")
      ->required();
  addFormOptions(app, options.form);
  app.add_flag("--json", commandLine.json,
               "write one JSON document instead of finding lines");
  app.add_flag("--no-notes", noNotes,
               "leave out the notes (counts, default bounds)");
  // Like --help, it needs no input: the flag ends the parse before the
  // input is required.
  app.add_flag_callback(
      "--list-codes",
      [&commandLine] {
        commandLine.listCodes = true;
        throw CLI::Success();
      },
      "list every finding code with its severity and meaning, and exit");
  app.add_option("--cp-tolerance", options.cpTolerance,
                 "largest relative jump of Cp/R where ranges meet")
      ->capture_default_str();
  app.add_option("--enthalpy-tolerance", options.enthalpyTolerance,
                 "largest jump of H/RT over Cp/R where ranges meet")
      ->capture_default_str();
  app.add_option("--entropy-tolerance", options.entropyTolerance,
                 "largest jump of S/R over |S/R| + Cp/R where ranges meet")
      ->capture_default_str();

  std::vector<const char*> arguments = withFormWordsSpelledLong(argc, argv);
  try {
    app.parse(static_cast<int>(arguments.size()), arguments.data());
  } catch (const CLI::ParseError& error) {
    if (commandLine.listCodes) return -1;
    const int status = app.exit(error, std::cout, std::cerr);
    return status == 0 ? checkExitClean : checkExitUsage;
  }
  if (!tolerancesValid(options)) {
    std::cerr << "varnel-check: " << toleranceRefusal << '\n'
              << "Run with --help for more information.\n";
    return checkExitUsage;
  }
  commandLine.notes = !noNotes;
  return -1;
}

}  // namespace varnel
