// varnel-mechanism FILE [-new] OUTPUT SPECIES...
//
// Gathers the thermo data of a mechanism from a thermo file with the Varnel
// library: writes the named species to OUTPUT as YAML, in the order given,
// and prints for each its heat of formation at 298.15 K from the elements in
// their reference states and the largest error in Cp/R of its refit to the
// 7-coefficient form, one line per species:
//   <name> dfH=<kJ/mol> refit=<max |dCp/R|>
// A species that is not written, lacks a reference element or cannot be
// refitted is named on standard error with the reason, and makes the exit
// status 1.
#include <cstdio>
#include <fstream>
#include <string>
#include <string_view>

#include "varnel/varnel.h"

namespace {

constexpr int exitFailure = 1;
constexpr int exitUsage = 2;
constexpr double joulesPerKilojoule = 1000.0;
constexpr double referenceTemperature = 298.15;

int usage() {
  std::fputs("usage: varnel-mechanism FILE [-new] OUTPUT SPECIES...\n",
             stderr);
  return exitUsage;
}

}  // namespace

int main(int argc, char* argv[]) {
  if (argc < 4) return usage();
  const bool newForm = std::string_view(argv[2]) == "-new";
  const int first = newForm ? 3 : 2;
  if (argc < first + 2) return usage();
  const std::string path = argv[1];
  const std::string output = argv[first];

  varnel::Database database;
  const varnel::FileForm form =
      newForm ? varnel::FileForm::newForm : varnel::FileForm::oldForm;
  const varnel::Status loaded = varnel::loadDatabase(path, form, database);
  if (!loaded.ok()) {
    std::fprintf(stderr, "varnel-mechanism: cannot read %s: %s\n",
                 path.c_str(), loaded.message().c_str());
    return exitFailure;
  }

  varnel::WriteOptions options;
  options.species.assign(argv + first + 1, argv + argc);
  std::ofstream out(output, std::ios::binary);
  varnel::WriteResult written;
  const varnel::Status status = varnel::writeDatabase(
      out, database, varnel::TargetForm::yaml, options, written);
  out.close();
  if (!status.ok() || !out) {
    std::fprintf(stderr, "varnel-mechanism: cannot write %s\n",
                 output.c_str());
    return exitFailure;
  }
  int exitStatus = 0;
  for (const varnel::LeftOut& left : written.leftOut) {
    std::fprintf(stderr, "varnel-mechanism: %s left out: %s\n",
                 left.species.c_str(), left.message.c_str());
    exitStatus = exitFailure;
  }
  for (const std::string& name : written.notFound) {
    std::fprintf(stderr, "varnel-mechanism: no species %s in %s\n",
                 name.c_str(), path.c_str());
    exitStatus = exitFailure;
  }

  for (const std::string& name : options.species) {
    const std::optional<varnel::Species> species = database.find(name);
    if (!species) continue;
    varnel::FormationProperties formation;
    if (!varnel::formationProperties(database, *species, referenceTemperature,
                                     {}, formation)
             .ok()) {
      std::fprintf(stderr, "varnel-mechanism: no dfH of %s: no reference "
                           "species of %s at 298.15 K\n",
                   name.c_str(), formation.missingElement.c_str());
      exitStatus = exitFailure;
      continue;
    }
    varnel::Refit refitted;
    const varnel::Status refit = varnel::refit(*species, {}, refitted);
    if (!refit.ok()) {
      std::fprintf(stderr, "varnel-mechanism: %s cannot be refitted: %s\n",
                   name.c_str(), refit.message().c_str());
      exitStatus = exitFailure;
      continue;
    }
    std::printf("%s dfH=%.10g refit=%.3g\n", name.c_str(),
                formation.dfH / joulesPerKilojoule, refitted.maxCpError);
  }
  return exitStatus;
}
