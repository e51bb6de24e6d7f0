/*
 * Turns the arguments of varnel-convert into a filled ConvertCommandLine, or into an exit status
 * with a message. CLI11 does the parsing and the simple checks; what depends on several options,
 * or needs a wording of its own, is checked after the parse, in sequence, and the first problem
 * ends the run. Some options land directly in commandLine, others in local texts that are
 * translated once the parse has succeeded. After a refusal commandLine may be partly filled, so
 * only a return of -1 makes it usable.
 */
#include "converter/convert_command_line.h"

#include <CLI/CLI.hpp>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <iterator>
#include <map>
#include <memory>
#include <string_view>
#include <vector>

#include "companion/common_temperature_option.h"
#include "companion/form_options.h"
#include "companion/whole_number.h"
#include "convert/species_list.h"
#include "varnel/convert.h"
#include "writers/parallel_chunks.h"

namespace varnel {

namespace {

// Replaces only the usage line; the rest of the help is still laid out by CLI::Formatter. The text
// is written by hand, so an option added below does not appear in it by itself.
class UsageFormatter : public CLI::Formatter {
 public:
  std::string make_usage(const CLI::App*, std::string) const override {
    return "Usage: varnel-convert input.ext [-new/-old] --to old|new|yaml "
           "-o OUTPUT [--species A,B,...] [--species-from FILE] [--sort] "
           "[--common-temperature K] [--as-varnel-reads] [-j N] "
           "[--refit [--tmid K|auto] [--t-high K] "
           "[--smooth value|slope|curvature] [--max-cp-error X]]\n";
  }
};

// The most threads -j takes.
constexpr unsigned mostJobs = 1024;

// Returns the exit status, so that a check can print and leave in one statement.
int usageError(const std::string& message) {
  std::cerr << "varnel-convert: " << message << "\n"
            << "Run with --help for more information.\n";
  return convertExitFailed;
}

// The refit's options from the command line's texts; returns an error
// message, or an empty text when they are good.
std::string refitPolicy(const std::string& tmid, double tHigh,
                        const std::string& smooth, const CLI::Option* maxGiven,
                        double maxCpError, RefitPolicy& policy) {
  RefitOptions& options = policy.options;
  // An empty text means --tmid was not given and leaves the rule as RefitOptions sets it.
  if (tmid == "auto") {
    options.rule = CommonTemperatureRule::scan;
  } else if (!tmid.empty()) {
    char* end = nullptr;
    const double kelvin = std::strtod(tmid.c_str(), &end);
    // The whole text must be the number: "1000K" stops at the K and is refused. "1000.0005" is
    // read in full but does not survive being written with three decimals, so it is refused as
    // well.
    if (end == tmid.c_str() || *end != '\0' || !writableTemperature(kelvin)) {
      return "--tmid " + tmid +
             ": a temperature in K below 10000 with at most three "
             "decimals, or auto";
    }
    options.rule = CommonTemperatureRule::fixed;
    options.commonTemperature = kelvin;
  }
  if (!writableTemperature(tHigh)) {
    return "--t-high: a temperature in K below 10000 with at most three "
           "decimals";
  }
  options.highestTemperature = tHigh;
  // Slope takes in the empty text of an option not given; the parse has already refused any other
  // word.
  options.smoothness = smooth == "value"       ? Smoothness::value
                       : smooth == "curvature" ? Smoothness::curvature
                                               : Smoothness::slope;
  // The count, not the value, tells whether a limit was given, because 0 is itself a valid limit.
  if (maxGiven->count() > 0) {
    // Written as a negated condition so that NaN, which fails every comparison, is refused too.
    if (!(maxCpError >= 0.0 && std::isfinite(maxCpError))) {
      return "--max-cp-error: a finite number, 0 or more";
    }
    policy.maxCpError = maxCpError;
  }
  return {};
}

}  // namespace

int parseConvertCommandLine(int argc, const char* const argv[],
                            ConvertCommandLine& commandLine) {
  CLI::App app(
      "Writes the species of a thermo file, read as Varnel reads it, in the "
      "old (7-coefficient) form, the new (9-coefficient) form or YAML. The "
      "input's own form again is the canonical rewrite, which lists every "
      "repair the readers made. A species whose reading is a guess (its "
      "text cut, shifted or split) is left out with an error naming the "
      "line and the field. Messages go to standard error, then 'N "
      "species written, M left out, R repairs'. Exit status 0 when "
      "everything asked for was written, 1 when species were left out or "
      "not found, 2 on a usage error, an unreadable input or one that "
      "another program wrote while it was converted (nothing is written "
      "then).",
      "varnel-convert");
  app.set_version_flag("--version", "varnel-convert " VARNEL_VERSION);
  app.formatter(std::make_shared<UsageFormatter>());

  // CLI11 keeps references to these variables and fills them during the parse, so they must live
  // until it is done.
  std::string target;
  std::vector<std::string> speciesLists;
  std::string speciesFile;
  app.add_option("input.ext", commandLine.inputPath, "the thermo file")
      ->required();
  ConvertOptions& options = commandLine.options;
  addFormOptions(app, options.form);
  addCommonTemperatureOption(app, options.commonTemperature);
  app.add_option("--to", target, "the form to write: old, new or yaml")
      ->required()
      ->check(CLI::IsMember({"old", "new", "yaml"}));
  app.add_option("-o,--output", commandLine.outputPath,
                 "the file to write, - for standard output")
      ->required();
  app.add_option("--species", speciesLists,
                 "only these species, comma-separated, in this order");
  app.add_option("--species-from", speciesFile,
                 "only the species of this file: one name per line, or a "
                 "mechanism's SPECIES ... END");
  app.add_flag("--sort", commandLine.options.sortByName,
               "write in name order instead of the file's or the list's");
  app.add_flag("--as-varnel-reads", options.asVarnelReads,
               "write a species whose reading is a guess (a line that ends "
               "inside a number, a tab that moves fields, blanks inside a "
               "number, a number not read as its text says) as Varnel reads "
               "it, listing each such field, instead of leaving it out");
  // Held as text, so that readWholeNumber judges it after the parse and words the refusal.
  std::string jobs;
  CLI::Option* jobsOption =
      app.add_option("-j,--jobs", jobs,
                     "read and write the records on N threads, 1 to " +
                         std::to_string(mostJobs) +
                         " (default: the cores it may run on, at most " +
                         std::to_string(maxDefaultJobs) +
                         "); the output is the same whatever N is")
          ->type_name("N");
  bool refit = false;
  std::string tmid;
  // Starts from the library's own default, since refitPolicy checks and copies this value whether
  // or not --t-high was given.
  double tHigh = RefitOptions().highestTemperature;
  std::string smooth;
  double maxCpError = 0.0;
  // Kept so that the options below can require it: giving one of them without --refit is a parse
  // error, not a setting silently ignored.
  CLI::Option* refitFlag = app.add_flag(
      "--refit", refit,
      "with --to old: refit each species whose fit the old form cannot "
      "hold (more than two ranges, or terms other than T^0 to T^4) by "
      "constrained least squares, with its error in a comment line before "
      "its record");
  app.add_option("--tmid", tmid,
                 "the refit's common temperature in K, or auto for the "
                 "multiple of 10 K from 800 to 2000 K with the least sum of "
                 "squares (default 1000 K; one range when it is not inside)")
      ->needs(refitFlag);
  app.add_option("--t-high", tHigh,
                 "the highest temperature refitted, K (default 6000)")
      ->needs(refitFlag);
  app.add_option("--smooth", smooth,
                 "where the refit's ranges meet, equal value, slope (the "
                 "default) or curvature")
      ->check(CLI::IsMember({"value", "slope", "curvature"}))
      ->needs(refitFlag);
  CLI::Option* maxOption =
      app.add_option("--max-cp-error", maxCpError,
                     "leave out a refit whose max |dCp/R| is above X; "
                     "without it, one above 0.25 is written with a warning")
          ->needs(refitFlag);

  // CLI11 reads a single dash as short options, so "-old" would be taken as -o with the output
  // path "ld"; the form words are therefore respelled before it sees them.
  const std::vector<const char*> arguments =
      withFormWordsSpelledLong(argc, argv);
  try {
    app.parse(static_cast<int>(arguments.size()), arguments.data());
  } catch (const CLI::ParseError& error) {
    // Help and version requests arrive as exceptions too, with status 0. CLI11's own error codes
    // are not passed on; each becomes convertExitFailed.
    const int status = app.exit(error, std::cout, std::cerr);
    return status == 0 ? convertExitComplete : convertExitFailed;
  }

  // Without -j, run.jobs keeps the value RunOptions gave it.
  if (jobsOption->count() > 0) {
    const std::string refusal =
        readWholeNumber("--jobs", jobs, 1u, commandLine.run.jobs, mostJobs);
    if (!refusal.empty()) return usageError(refusal);
  }
  // Has to follow the parse, as it weighs the temperature against the input form.
  if (const std::string problem =
          commonTemperatureProblem(options.commonTemperature, options.form);
      !problem.empty()) {
    return usageError(problem);
  }
  // The parse lets through only the three words, so whatever is neither yaml nor new is old.
  options.target = target == "yaml"  ? TargetForm::yaml
                   : target == "new" ? TargetForm::newForm
                                     : TargetForm::oldForm;
  // The names add up in a fixed order: those of --species as given, then those of the file.
  for (const std::string& list : speciesLists) {
    addListedSpecies(list, options.species);
  }
  if (!speciesFile.empty()) {
    // Binary mode leaves the line ends as they stand; addSpeciesOfText copes with CR LF itself.
    std::ifstream file(speciesFile, std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(file)),
                           std::istreambuf_iterator<char>());
    // A file that did not open merely gives an empty text above. Unchecked, it would pass for a
    // list without names, or go unnoticed beside --species.
    if (!file.is_open() || file.bad()) {
      return usageError("cannot read the species list " + speciesFile);
    }
    addSpeciesOfText(text, options.species);
  }
  // Without this, a list such as ",," would leave options.species just as empty as a command line
  // that asked for no selection at all.
  if ((!speciesLists.empty() || !speciesFile.empty()) &&
      options.species.empty()) {
    return usageError("the species list names no species");
  }
  if (refit) {
    // Relies on options.target, so it must come after the target is set.
    if (options.target != TargetForm::oldForm) {
      return usageError("--refit writes the old form: give --to old");
    }
    RefitPolicy policy;
    const std::string problem =
        refitPolicy(tmid, tHigh, smooth, maxOption, maxCpError, policy);
    if (!problem.empty()) return usageError(problem);
    // Set only once the whole policy has passed; without --refit it is left untouched.
    options.refit = policy;
  }
  // Negative because main takes any status of 0 or more as the program's exit status.
  return -1;
}

}  // namespace varnel
