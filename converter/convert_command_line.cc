#include "converter/convert_command_line.h"

#include <CLI/CLI.hpp>
#include <fstream>
#include <iostream>
#include <iterator>
#include <map>
#include <memory>
#include <string_view>
#include <vector>

#include "companion/form_options.h"
#include "convert/species_list.h"

namespace varnel {

namespace {

class UsageFormatter : public CLI::Formatter {
 public:
  std::string make_usage(const CLI::App*, std::string) const override {
    return "Usage: varnel-convert input.ext [-new/-old] --to old|new|yaml "
           "-o OUTPUT [--species A,B,...] [--species-from FILE] [--sort]\n";
  }
};

int usageError(const std::string& message) {
  std::cerr << "varnel-convert: " << message << "\n"
            << "Run with --help for more information.\n";
  return convertExitFailed;
}

}  // namespace

int parseConvertCommandLine(int argc, const char* const argv[],
                            ConvertCommandLine& commandLine) {
  CLI::App app(
      "Writes the species of a thermo file, read as Varnel reads it, in the "
      "old (7-coefficient) form, the new (9-coefficient) form or YAML. The "
      "input's own form again is the canonical rewrite, which lists every "
      "repair the readers made. Messages go to standard error, then 'N "
      "species written, M left out, R repairs'. Exit status 0 when "
      "everything asked for was written, 1 when species were left out or "
      "not found, 2 on a usage error or an unreadable input (nothing is "
      "written then).",
      "varnel-convert");
  app.set_version_flag("--version", "varnel-convert " VARNEL_VERSION);
  app.formatter(std::make_shared<UsageFormatter>());

  std::string target;
  std::vector<std::string> speciesLists;
  std::string speciesFile;
  app.add_option("input.ext", commandLine.inputPath, "the thermo file")
      ->required();
  ConvertOptions& options = commandLine.options;
  addFormOptions(app, options.form);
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

  const std::vector<const char*> arguments =
      withFormWordsSpelledLong(argc, argv);
  try {
    app.parse(static_cast<int>(arguments.size()), arguments.data());
  } catch (const CLI::ParseError& error) {
    const int status = app.exit(error, std::cout, std::cerr);
    return status == 0 ? convertExitComplete : convertExitFailed;
  }

  options.target = target == "yaml"  ? TargetForm::yaml
                   : target == "new" ? TargetForm::newForm
                                     : TargetForm::oldForm;
  for (const std::string& list : speciesLists) {
    addListedSpecies(list, options.species);
  }
  if (!speciesFile.empty()) {
    std::ifstream file(speciesFile, std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(file)),
                           std::istreambuf_iterator<char>());
    if (!file.is_open() || file.bad()) {
      return usageError("cannot read the species list " + speciesFile);
    }
    addSpeciesOfText(text, options.species);
  }
  if ((!speciesLists.empty() || !speciesFile.empty()) &&
      options.species.empty()) {
    return usageError("the species list names no species");
  }
  return -1;
}

}  // namespace varnel
