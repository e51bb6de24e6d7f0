// The distribution of the refit's error over the gas species of a new-form
// file whose fit covers 200 to 6000 K, refitted as varnel-convert --refit
// writes them (nine digits), and the time the refits take.
//
//   build/bench/bench/refit_errors FILE [auto|K]
//
// Prints the count, the median, the 95th percentile and the worst max
// |dCp/R| (with its species and temperature), the median and 95th
// percentile of the root mean square of dCp/R, and the seconds.

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "fitting/refit.h"
#include "readers/thermo_reader.h"
#include "thermo/thermo_database.h"

int main(int argc, char* argv[]) {
  using namespace varnel;
  if (argc < 2 || argc > 3) {
    std::fprintf(stderr, "usage: refit_errors FILE [auto|K]\n");
    return 2;
  }
  ThermoDatabase database;
  if (readThermoFile(database, argv[1], FileForm::newForm) != StatusCode::ok) {
    std::fprintf(stderr, "refit_errors: cannot read %s\n", argv[1]);
    return 2;
  }
  RefitOptions options;
  options.significantDigits = 9;
  std::string rule = "Tm 1000 K";
  if (argc == 3 && std::string(argv[2]) == "auto") {
    options.rule = CommonTemperatureRule::scan;
    rule = "Tm auto";
  } else if (argc == 3) {
    options.rule = CommonTemperatureRule::fixed;
    options.commonTemperature = std::strtod(argv[2], nullptr);
    rule = std::string("Tm ") + argv[2] + " K";
  }

  std::vector<const SpeciesRecord*> gases;
  for (const auto& [name, record] : database.species) {
    if (record.phase != 0 || record.ranges.empty()) continue;
    double low = record.ranges.front().tLow;
    double high = record.ranges.front().tHigh;
    for (const TemperatureRange& range : record.ranges) {
      low = std::min(low, range.tLow);
      high = std::max(high, range.tHigh);
    }
    if (low <= 200.0 && high >= 6000.0) gases.push_back(&record);
  }

  struct Error {
    double cp;
    double at;
    const SpeciesRecord* species;
    double rms;  // root mean square of dCp/R, of the least-squares solution
  };
  std::vector<Error> errors;
  std::size_t failed = 0;
  const auto start = std::chrono::steady_clock::now();
  for (const SpeciesRecord* species : gases) {
    fitting::RefitResult result;
    if (fitting::refitSpecies(*species, options, result).ok()) {
      errors.push_back({result.maxCpError, result.maxCpErrorTemperature,
                        species,
                        std::sqrt(result.sumOfSquares /
                                  static_cast<double>(result.sampleCount))});
    } else {
      ++failed;
    }
  }
  const double seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - start)
          .count();
  if (errors.empty()) {
    std::printf("no gas species covers 200-6000 K\n");
    return 1;
  }
  std::sort(errors.begin(), errors.end(),
            [](const Error& a, const Error& b) { return a.cp < b.cp; });
  const std::size_t n = errors.size();
  const double median = n % 2 == 1
                            ? errors[n / 2].cp
                            : (errors[n / 2 - 1].cp + errors[n / 2].cp) / 2;
  // The nearest-rank 95th percentile.
  const std::size_t rank = (95 * n + 99) / 100;
  const Error& worst = errors.back();
  std::printf(
      "%zu gas species covering 200-6000 K, %s, slope: %zu refitted, "
      "%zu failed\n",
      gases.size(), rule.c_str(), n, failed);
  std::printf(
      "max |dCp/R|: median %.4f, 95th percentile %.4f, worst %.4f "
      "(%s at %g K)\n",
      median, errors[rank - 1].cp, worst.cp,
      std::string(worst.species->name).c_str(), worst.at);
  std::vector<double> rms;
  for (const Error& error : errors) rms.push_back(error.rms);
  std::sort(rms.begin(), rms.end());
  std::printf("rms dCp/R: median %.4f, 95th percentile %.4f\n", rms[n / 2],
              rms[rank - 1]);
  std::printf("refits: %.3f s\n", seconds);
  return 0;
}
