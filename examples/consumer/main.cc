// varnel-consumer FILE [-new] SPECIES KELVIN
//
// Prints Cp, H and S of one species at one temperature, read from a thermo
// file with the Varnel library:
//   cp=<J/(mol K)> h=<kJ/mol> s=<J/(mol K)>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "varnel/varnel.h"

namespace {

constexpr int exitFailure = 1;
// Status 2 means the command line was unusable, including a KELVIN that does not parse; status 1
// means the file, the species or the temperature range failed.
constexpr int exitUsage = 2;
constexpr double joulesPerKilojoule = 1000.0;

int usage() {
  std::fputs("usage: varnel-consumer FILE [-new] SPECIES KELVIN\n", stderr);
  return exitUsage;
}

}  // namespace

int main(int argc, char* argv[]) {
  if (argc != 4 && argc != 5) return usage();
  // The argument count alone decides the form, so SPECIES and KELVIN are indexed from the end and
  // sit right with or without -new.
  const bool newForm = argc == 5;
  if (newForm && std::string_view(argv[2]) != "-new") return usage();
  const std::string path = argv[1];
  const std::string_view name = argv[argc - 2];
  const char* kelvinText = argv[argc - 1];

  char* end = nullptr;
  // strtod sets errno on a range error but never clears it, so a stale value would reject a good
  // number.
  errno = 0;
  const double kelvin = std::strtod(kelvinText, &end);
  // The tests reject, in order, text with no number, trailing characters as in 300K, out-of-range
  // values such as 1e999, and nan or inf, which strtod parses without error.
  if (end == kelvinText || *end != '\0' || errno != 0 || !std::isfinite(kelvin)) {
    std::fprintf(stderr, "varnel-consumer: not a temperature: %s\n",
                 kelvinText);
    return exitUsage;
  }

  varnel::Database database;
  const varnel::FileForm form =
      newForm ? varnel::FileForm::newForm : varnel::FileForm::oldForm;
  const varnel::Status loaded = varnel::loadDatabase(path, form, database);
  if (!loaded.ok()) {
    std::fprintf(stderr, "varnel-consumer: cannot read %s: %s\n", path.c_str(),
                 loaded.message().c_str());
    return exitFailure;
  }
  const std::optional<varnel::Species> species = database.find(name);
  if (!species) {
    std::fprintf(stderr, "varnel-consumer: no species %.*s in %s\n",
                 static_cast<int>(name.size()), name.data(), path.c_str());
    return exitFailure;
  }
  varnel::Properties properties;
  if (!species->evaluate(kelvin, properties).ok()) {
    std::fprintf(stderr, "varnel-consumer: no fit range of %.*s covers %g K\n",
                 static_cast<int>(name.size()), name.data(), kelvin);
    return exitFailure;
  }
  // Properties holds h in J/mol, so -241826 prints as h=-241.826; cp and s print unscaled.
  std::printf("cp=%.10g h=%.10g s=%.10g\n", properties.cp,
              properties.h / joulesPerKilojoule, properties.s);
  return 0;
}
