/*
 * Turns argv into a CheckCommandLine and, once the check is done, a report into an exit status.
 * CLI11 writes some options straight into commandLine; the others land in local strings and flags,
 * which are checked and copied over only after the parse. A return of -1 tells the caller to go
 * on, while any other value is an exit status whose text has already been printed. The checks
 * after the parse stop at the first problem, so a refused command line gives one message.
 */
#include "checker/check_command_line.h"

#include <CLI/CLI.hpp>

#include <iostream>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "check/tolerances.h"
#include "check/worker_pool.h"
#include "companion/common_temperature_option.h"
#include "companion/form_options.h"
#include "companion/whole_number.h"

namespace varnel {

// Any change but shrank is worded "changed", FileChange::none included, so a caller must first
// make sure that there was a change.
std::string changeMessage(const std::string& path, FileChange change) {
  return "varnel-check: " + path + ": error: the file " +
         (change == FileChange::shrank ? "shrank" : "changed") +
         " while it was being checked\n";
}

namespace {

// The severities, as the README and the man page define them.
std::string severitiesText() {
  std::string text = "Severities:\n";
  // The severities are listed by hand, so a new one has to be added here to appear in --help.
  for (const Severity severity :
       {Severity::error, Severity::warning, Severity::note}) {
    text += std::string("  ") + severityName(severity) + ": " +
            severityMeaning(severity) + ".\n";
  }
  return text;
}

// Returns the status as well as printing, so that a caller can refuse and leave in one return
// statement.
int usageError(const std::string& message) {
  std::cerr << "varnel-check: " << message
            << "\nRun with --help for more information.\n";
  return checkExitUsage;
}

// The usage error for codes the checker does not know.
int unknownCodesError(const std::vector<std::string>& unknown) {
  return usageError(unknownCodesMessage(unknown));
}

// The help's usage line in Varnel's own form.
class UsageFormatter : public CLI::Formatter {
 public:
  // Both parameters are ignored: the line is fixed text and does not follow the options registered
  // below.
  std::string make_usage(const CLI::App*, std::string) const override {
    return "Usage: varnel-check [options] input.ext [-new/-old]\n";
  }
};

}  // namespace

int parseCheckCommandLine(int argc, const char* const argv[],
                          CheckCommandLine& commandLine) {
  // The app keeps references to the variables bound to its options, so the locals below must stay
  // in scope until the parse is over.
  CLI::App app(
      "Checks a thermo file as Varnel reads it and says where and why it "
      "goes wrong: one line per finding, path:line[:column]: severity: "
      "message [SPECIES], then 'N species, E errors, W warnings'. Exit "
      "status 0 without errors, 1 with errors (or, with "
      "--warnings-as-errors, warnings), 2 on a usage error, when the "
      "output cannot be written or when another program wrote the file "
      "while it was checked.",
      "varnel-check");
  app.set_version_flag("--version", "varnel-check " VARNEL_VERSION);
  app.formatter(std::make_shared<UsageFormatter>());
  app.footer(severitiesText());

  bool noNotes = false;
  CheckOptions& options = commandLine.options;
  app.add_option("input.ext", commandLine.inputPath, "the thermo file")
      ->required();
  addFormOptions(app, options.form);
  addCommonTemperatureOption(app, options.commonTemperature);
  const std::map<std::string, OutputFormat> formats = {
      {"text", OutputFormat::text},
      {"json", OutputFormat::json},
      {"sarif", OutputFormat::sarif}};
  // The transformer replaces the word by its enumerator before it is stored, whatever its case
  // (JSON gives OutputFormat::json), and makes any other word a parse error.
  CLI::Option* formatOption =
      app.add_option("--format", commandLine.format,
                     "text (finding lines, the default), json (one JSON "
                     "document) or sarif (a SARIF 2.1.0 log)")
          ->transform(CLI::CheckedTransformer(formats, CLI::ignore_case));
  // Kept apart from commandLine.format and applied after the parse. As the flag excludes --format,
  // it can never override a format that was asked for by name.
  bool json = false;
  app.add_flag("--json", json, "the same as --format=json")
      ->excludes(formatOption);
  app.add_flag("--no-notes", noNotes,
               "leave out the notes (counts, default bounds)");
  std::string select;
  std::string ignore;
  app.add_option("--select", select,
                 "report only the findings of these codes (CODE,...)");
  app.add_option("--ignore", ignore,
                 "leave out the findings of these codes (CODE,...)");
  app.add_flag("--warnings-as-errors", commandLine.warningsAsErrors,
               "exit with 1 when there are warnings too");
  // Read as text, so that readWholeNumber below decides the range and words the refusal; the same
  // goes for jobs.
  std::string maxFindings;
  CLI::Option* maxFindingsOption =
      app.add_option("--max-findings", maxFindings,
                     "show at most N findings; the summary and the exit "
                     "status still count all")
          ->type_name("N");
  // Like --help, it needs no input: the flag ends the parse before the
  // input is required.
  app.add_flag_callback(
      "--list-codes",
      [&commandLine] {
        // Set before the throw: it is how the catch block tells this Success from the one that
        // --help or --version raises.
        commandLine.listCodes = true;
        throw CLI::Success();
      },
      "list every finding code with its severity and meaning, and exit");
  RunOptions& run = commandLine.run;
  // The default goes in first and stays unless -j is given.
  run.jobs = defaultCheckJobs();
  std::string jobs;
  CLI::Option* jobsOption =
      app.add_option("-j,--jobs", jobs,
                     "threads to share the work on the records (default: "
                     "the cores it may run on, at most " +
                         std::to_string(maxDefaultCheckJobs) +
                         "); the findings are the same whatever the number")
          ->type_name("N");
  app.add_option("--cp-tolerance", options.cpTolerance,
                 "largest relative jump of Cp/R where ranges meet")
      ->capture_default_str();
  app.add_option("--enthalpy-tolerance", options.enthalpyTolerance,
                 "largest jump of H/RT over Cp/R where ranges meet")
      ->capture_default_str();
  app.add_option("--entropy-tolerance", options.entropyTolerance,
                 "largest jump of S/R over |S/R| + Cp/R where ranges meet")
      ->capture_default_str();

  // CLI11 would take -new for the short options n, e and w, so the form words are respelled first.
  // The parse then uses this vector's own size, not argc.
  std::vector<const char*> arguments = withFormWordsSpelledLong(argc, argv);
  try {
    app.parse(static_cast<int>(arguments.size()), arguments.data());
  } catch (const CLI::ParseError& error) {
    // Must come before app.exit, which would treat the exception as a finished run. Returning here
    // also skips the checks below, so the listing is not held up by, say, an unknown code in
    // --select.
    if (commandLine.listCodes) return -1;
    // Help and version go to standard output with status 0. CLI11 has a number of its own for each
    // kind of error, such as 106 for a missing input, and all of these become checkExitUsage.
    const int status = app.exit(error, std::cout, std::cerr);
    return status == 0 ? checkExitClean : checkExitUsage;
  }
  std::string refusal;
  // Without the option maxFindings stays 0, which means all; a 0 that is typed is refused, since
  // the least value taken is 1.
  if (maxFindingsOption->count() > 0) {
    refusal = readWholeNumber("--max-findings", maxFindings, std::size_t{1},
                              commandLine.output.maxFindings);
  }
  if (refusal.empty() && jobsOption->count() > 0) {
    refusal = readWholeNumber("--jobs", jobs, 1u, run.jobs);
  }
  if (!refusal.empty()) return usageError(refusal);
  if (!tolerancesValid(options)) {
    return usageError(std::string(toleranceRefusal));
  }
  // Needs the form as well as the temperature, so it can only run when both options have been
  // parsed.
  if (const std::string problem =
          commonTemperatureProblem(options.commonTemperature, options.form);
      !problem.empty()) {
    std::cerr << "varnel-check: " << problem << '\n'
              << "Run with --help for more information.\n";
    return checkExitUsage;
  }
  commandLine.selection.select = splitCodes(select);
  commandLine.selection.ignore = splitCodes(ignore);
  const std::vector<std::string> unknown =
      unknownCodes(commandLine.selection);
  if (!unknown.empty()) return unknownCodesError(unknown);
  if (json) commandLine.format = OutputFormat::json;
  // Done for the default and for a given number alike, so it has to follow the reading of -j.
  run.jobs = usableCheckJobs(run.jobs);
  commandLine.output.notes = !noNotes;
  return -1;
}

// Takes its counts from the report and not from the findings shown, so --max-findings cannot turn
// a failing status into 0. With no errors and 3 warnings the result is 0, or 1 when
// warningsAsErrors is set.
int checkExitStatus(const CheckReport& report, bool warningsAsErrors) {
  if (report.errors() > 0 || (warningsAsErrors && report.warnings() > 0)) {
    return checkExitErrors;
  }
  return checkExitClean;
}

}  // namespace varnel
