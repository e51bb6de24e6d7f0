// Evaluation of whole mechanisms, one temperature per call as a flow code
// evaluates them, against the speed floor for that work
// (../shared/perf/eval_floor.cpp, built beside this program as eval_floor
// and run as it stands), on GRI-Mech 3.0 (53 species) and the LLNL
// n-heptane mechanism (545 species) from ../shared/data.
//
//   build/bench/bench/species_set_bench --benchmark_repetitions=9
//       --benchmark_enable_random_interleaving=true
//
// Every benchmark reports per_species, the time of one species evaluation
// (Cp/R, H/RT and S/R together): the figure to compare with the floor's.

#include <benchmark/benchmark.h>

#include <array>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "readers/thermo_reader.h"
#include "thermo/species_record.h"
#include "thermo/thermo_database.h"
#include "varnel/varnel.h"

namespace varnel::bench {
namespace {

const std::string sharedData = VARNEL_SOURCE_DIR "/../shared/data/";

struct Mechanism {
  const char* label;
  const char* file;
};
constexpr std::array<Mechanism, 2> mechanisms = {
    Mechanism{"gri30", "gri30-thermo30.dat"},
    Mechanism{"llnl", "llnl-nc7h16-therm.dat"}};

// Temperatures spread over 300-3000 K in no order a branch predictor
// could learn: the fractional parts of i times the golden ratio.
std::vector<double> spreadTemperatures() {
  constexpr std::size_t count = 4096;
  constexpr double low = 300.0;
  constexpr double span = 2700.0;
  constexpr double golden = 0.6180339887498949;
  std::vector<double> temperatures(count);
  for (std::size_t i = 0; i < count; ++i) {
    double whole = 0.0;
    temperatures[i] =
        low + span * std::modf(static_cast<double>(i) * golden, &whole);
  }
  return temperatures;
}

// Counts species evaluations, so that the counter reads as the time of one.
void reportPerSpecies(benchmark::State& state, double evaluations) {
  state.counters["per_species"] = benchmark::Counter(
      evaluations, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

bool loadMechanism(benchmark::State& state, const Mechanism& mechanism,
                   Database& database) {
  if (!loadDatabase(sharedData + mechanism.file, FileForm::oldForm, database)
           .ok()) {
    state.SkipWithError("../shared/data is absent: no mechanism to evaluate");
    return false;
  }
  return true;
}

// SpeciesSet::evaluate of every species of the mechanism.
void speciesSetEvaluate(benchmark::State& state, const Mechanism* mechanism) {
  Database database;
  if (!loadMechanism(state, *mechanism, database)) return;
  SpeciesSet set;
  selectAll(database, set);
  std::vector<double> cp(set.size()), h(set.size()), s(set.size());
  const std::vector<double> temperatures = spreadTemperatures();
  std::size_t next = 0;
  for (auto _ : state) {
    const double t = temperatures[next++ & (temperatures.size() - 1)];
    benchmark::DoNotOptimize(set.evaluate(t, cp, h, s));
    benchmark::ClobberMemory();
  }
  state.counters["species"] = static_cast<double>(set.size());
  reportPerSpecies(state, static_cast<double>(state.iterations()) *
                              static_cast<double>(set.size()));
}

// Species::evaluate of each species in turn, the same kernels reached one
// species at a time.
void speciesEvaluate(benchmark::State& state, const Mechanism* mechanism) {
  Database database;
  if (!loadMechanism(state, *mechanism, database)) return;
  const std::vector<double> temperatures = spreadTemperatures();
  std::size_t next = 0;
  for (auto _ : state) {
    const double t = temperatures[next++ & (temperatures.size() - 1)];
    for (const Species species : database) {
      ReducedProperties values;
      benchmark::DoNotOptimize(species.evaluate(t, values));
      benchmark::DoNotOptimize(values);
    }
  }
  reportPerSpecies(state, static_cast<double>(state.iterations()) *
                              static_cast<double>(database.size()));
}

// The report's exact evaluation, evaluateThermo, for comparison: with the
// powers of T computed once per temperature as the report does, or once per
// species as Species::evaluate did before it used the kernels.
void reportEvaluation(benchmark::State& state, const Mechanism* mechanism,
                      bool powersPerSpecies) {
  Database database;
  if (!loadMechanism(state, *mechanism, database)) return;
  const std::vector<double> temperatures = spreadTemperatures();
  // The records behind the public handles: the same file, read again.
  ThermoDatabase thermo;
  std::ifstream file(sharedData + mechanism->file, std::ios::binary);
  if (readThermoStream(thermo, file, FileForm::oldForm) != StatusCode::ok) {
    state.SkipWithError("the mechanism cannot be read");
    return;
  }
  std::vector<const SpeciesRecord*> records;
  for (const auto& entry : thermo.species) records.push_back(&entry.second);
  std::size_t next = 0;
  for (auto _ : state) {
    const double t = temperatures[next++ & (temperatures.size() - 1)];
    const TemperaturePowers powers(t);
    for (const SpeciesRecord* record : records) {
      double h = 0.0, s = 0.0, cp = 0.0;
      benchmark::DoNotOptimize(
          powersPerSpecies ? evaluateThermo(*record, t, h, s, cp)
                           : evaluateThermo(*record, powers, h, s, cp));
      benchmark::DoNotOptimize(h + s + cp);
    }
  }
  reportPerSpecies(state, static_cast<double>(state.iterations()) *
                              static_cast<double>(records.size()));
}

#ifdef VARNEL_EVAL_FLOOR
// The floor program on the same file, one pass over floorTemperatures per
// iteration; the time is the floor's own measurement of its pass, without
// its start and its reading of the file.
void evalFloor(benchmark::State& state, const Mechanism* mechanism) {
  constexpr long floorTemperatures = 20000;
  const std::string command = std::string(VARNEL_EVAL_FLOOR) + " " +
                              sharedData + mechanism->file + " " +
                              std::to_string(floorTemperatures) + " 1";
  double evaluations = 0.0;
  double speciesCount = 0.0;
  for (auto _ : state) {
    const std::unique_ptr<FILE, int (*)(FILE*)> pipe(
        popen(command.c_str(), "r"), pclose);
    std::size_t species = 0;
    double nanoseconds = -1.0;
    char line[256];
    while (pipe && std::fgets(line, sizeof line, pipe.get()) != nullptr) {
      std::sscanf(line, "species %zu", &species);
      std::sscanf(line, "ns per species evaluation %lf", &nanoseconds);
    }
    if (species == 0 || nanoseconds < 0.0) {
      state.SkipWithError(("the floor did not run: " + command).c_str());
      return;
    }
    const double passEvaluations =
        static_cast<double>(species) * static_cast<double>(floorTemperatures);
    state.SetIterationTime(nanoseconds * passEvaluations * 1e-9);
    evaluations += passEvaluations;
    speciesCount = static_cast<double>(species);
  }
  state.counters["species"] = speciesCount;
  reportPerSpecies(state, evaluations);
}
#endif

void registerAll() {
  for (const Mechanism& mechanism : mechanisms) {
    const std::string label = mechanism.label;
    benchmark::RegisterBenchmark(("SpeciesSetEvaluate/" + label).c_str(),
                                 speciesSetEvaluate, &mechanism)
        ->UseRealTime();
#ifdef VARNEL_EVAL_FLOOR
    benchmark::RegisterBenchmark(("EvalFloor/" + label).c_str(), evalFloor,
                                 &mechanism)
        ->UseManualTime()
        ->Iterations(3);
#endif
    benchmark::RegisterBenchmark(("SpeciesEvaluate/" + label).c_str(),
                                 speciesEvaluate, &mechanism)
        ->UseRealTime();
    benchmark::RegisterBenchmark(("ReportEvaluation/" + label).c_str(),
                                 reportEvaluation, &mechanism, false)
        ->UseRealTime();
    benchmark::RegisterBenchmark(
        ("ReportEvaluationPowersPerSpecies/" + label).c_str(),
        reportEvaluation, &mechanism, true)
        ->UseRealTime();
  }
}

}  // namespace
}  // namespace varnel::bench

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
#ifndef VARNEL_EVAL_FLOOR
  std::fprintf(stderr,
               "species_set_bench: ../shared/perf/eval_floor.cpp is absent; "
               "the floor is left out\n");
#endif
  varnel::bench::registerAll();
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
