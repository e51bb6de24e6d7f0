// varnel-species-set FILE [-new] KELVIN SPECIES...
//
// Selects the named species of a thermo file once, as a simulation code
// selects its mechanism, and prints each one's dimensionless properties at
// one temperature, one line per species in the order given:
//   <name> cp/R=<value> h/RT=<value> s/R=<value>
// A species no fit range covers at KELVIN prints nan and makes the exit
// status 1.
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "varnel/varnel.h"

namespace {

constexpr int exitFailure = 1;
constexpr int exitUsage = 2;

int usage() {
  std::fputs("usage: varnel-species-set FILE [-new] KELVIN SPECIES...\n",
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
  const char* kelvinText = argv[first];

  char* end = nullptr;
  errno = 0;
  const double kelvin = std::strtod(kelvinText, &end);
  if (end == kelvinText || *end != '\0' || errno != 0 || !std::isfinite(kelvin)) {
    std::fprintf(stderr, "varnel-species-set: not a temperature: %s\n",
                 kelvinText);
    return exitUsage;
  }
  const std::vector<std::string_view> names(argv + first + 1, argv + argc);

  varnel::Database database;
  const varnel::FileForm form =
      newForm ? varnel::FileForm::newForm : varnel::FileForm::oldForm;
  const varnel::Status loaded = varnel::loadDatabase(path, form, database);
  if (!loaded.ok()) {
    std::fprintf(stderr, "varnel-species-set: cannot read %s: %s\n",
                 path.c_str(), loaded.message().c_str());
    return exitFailure;
  }
  varnel::SpeciesSet set;
  if (!varnel::selectSpecies(database, names, set).ok()) {
    for (const std::string_view name : names) {
      if (!database.find(name)) {
        std::fprintf(stderr, "varnel-species-set: no species %.*s in %s\n",
                     static_cast<int>(name.size()), name.data(), path.c_str());
      }
    }
    return exitFailure;
  }

  std::vector<double> cpOverR(set.size()), hOverRT(set.size()),
      sOverR(set.size());
  const varnel::Status status = set.evaluate(kelvin, cpOverR, hOverRT, sOverR);
  for (std::size_t i = 0; i < names.size(); ++i) {
    std::printf("%.*s cp/R=%.10g h/RT=%.10g s/R=%.10g\n",
                static_cast<int>(names[i].size()), names[i].data(), cpOverR[i],
                hOverRT[i], sOverR[i]);
  }
  if (!status.ok()) {
    std::fprintf(stderr, "varnel-species-set: no fit range of some species "
                         "covers %g K\n", kelvin);
    return exitFailure;
  }
  return 0;
}
