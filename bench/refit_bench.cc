// The common-temperature scan of a refit against the plain way: the fit
// solved anew at each of the 121 candidates. On CO2 of ../shared/data's
// nasa-thermo.inp (three ranges to 20000 K, sampled 200-6000 K), or on CO of
// the examples without it.
//
//   build/bench/bench/refit_bench

#include <benchmark/benchmark.h>

#include <filesystem>
#include <vector>

#include "fitting/common_temperature_scan.h"
#include "fitting/fit_samples.h"
#include "fitting/range_fit.h"
#include "readers/thermo_reader.h"
#include "thermo/thermo_database.h"

namespace varnel::bench {
namespace {

using namespace varnel::fitting;

// Input shared by the two scan benchmarks, so both are timed on the same samples and the same
// candidate temperatures.
struct Problem {
  FitSamples samples;
  std::vector<double> candidates;
};

// The static local is built on the first call and reused afterwards. Callers fetch it before their
// timing loop, which keeps file reading and sampling out of the measured time.
const Problem& problem() {
  static const Problem made = [] {
    const std::filesystem::path shared =
        VARNEL_SOURCE_DIR "/../shared/data/nasa-thermo.inp";
    const bool real = std::filesystem::exists(shared);
    ThermoDatabase database;
    readThermoFile(
        database,
        real ? shared.string() : VARNEL_SOURCE_DIR "/examples/air-sample.inp",
        FileForm::newForm);
    // The species name and the file path hang on the same flag, so they have to change together.
    const SpeciesRecord* species = database.species.lookup(real ? "CO2" : "CO");
    Problem p;
    TargetRange target;
    // The order matters: the null test guards the dereference, and findTargetRange fills target
    // before sampleSource reads it. Failure at any step returns with candidates still empty.
    if (species == nullptr || !findTargetRange(*species, 6000.0, target).ok() ||
        !sampleSource(*species, target, p.samples).ok()) {
      return p;
    }
    // Steps of 10 from 800 are exact in a double, so t reaches 2000 itself and the count is (2000
    // - 800) / 10 + 1 = 121.
    for (double t = 800.0; t <= 2000.0; t += 10.0) p.candidates.push_back(t);
    return p;
  }();
  return made;
}

void BM_ScanCommonTemperature(benchmark::State& state) {
  const Problem& p = problem();
  for (auto _ : state) {
    benchmark::DoNotOptimize(
        scanSumsOfSquares(p.samples, Smoothness::slope, p.candidates));
  }
}
BENCHMARK(BM_ScanCommonTemperature)->Unit(benchmark::kMicrosecond);

void BM_ScanCommonTemperaturePlain(benchmark::State& state) {
  const Problem& p = problem();
  for (auto _ : state) {
    std::vector<double> sums;
    for (const double t : p.candidates) {
      // A new fit for each candidate, so no result carries over from the previous temperature.
      ScaledFit fit;
      fitTwoRanges(p.samples, t, Smoothness::slope, fit);
      sums.push_back(fit.sumOfSquares);
    }
    benchmark::DoNotOptimize(sums);
  }
}
BENCHMARK(BM_ScanCommonTemperaturePlain)->Unit(benchmark::kMicrosecond);

// One refit's sampling of the source: every kelvin of 200-6000 K.
void BM_SampleSource(benchmark::State& state) {
  const std::filesystem::path shared =
      VARNEL_SOURCE_DIR "/../shared/data/nasa-thermo.inp";
  ThermoDatabase database;
  readThermoFile(database,
                 std::filesystem::exists(shared) ? shared.string()
                                                 : VARNEL_SOURCE_DIR
                     "/examples/air-sample.inp",
                 FileForm::newForm);
  // Looked up again because problem() keeps only samples and candidates, not the record or its
  // target range.
  const SpeciesRecord* species =
      database.species.lookup(std::filesystem::exists(shared) ? "CO2" : "CO");
  TargetRange target;
  if (species == nullptr || !findTargetRange(*species, 6000.0, target).ok()) {
    state.SkipWithError("no species");
    return;
  }
  for (auto _ : state) {
    // Declared inside the loop so that each iteration starts empty and pays for its own storage.
    FitSamples samples;
    benchmark::DoNotOptimize(sampleSource(*species, target, samples));
  }
}
BENCHMARK(BM_SampleSource)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace varnel::bench

BENCHMARK_MAIN();
