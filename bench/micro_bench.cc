// Micro-benchmarks of the stages a run spends its time in, each on two
// kinds of data: generated records shaped like real ones
// (bench/record_generator.h) and real records replicated from published
// files (bench/record_replicator.h; ../shared/data beside the repository,
// or the examples when it is absent).
//
//   build/bench/bench/micro_bench [--benchmark_filter=REGEX]

#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <fstream>
#include <map>
#include <random>
#include <sstream>
#include <streambuf>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "report/list_report.h"
#include "text/fixed_format.h"
#include "bench/record_generator.h"
#include "bench/record_replicator.h"
#include "text/line_helpers.h"
#include "text/number_parsing.h"
#include "readers/new_form_layout.h"
#include "readers/thermo_reader.h"
#include "readers/old_form_layout.h"
#include "readers/new_form_record.h"
#include "readers/old_form_record.h"
#include "thermo/species_record.h"
#include "thermo/temperature_powers.h"
#include "thermo/thermo_database.h"
#include "text/number_writing.h"
#include "writers/conversion_rules.h"
#include "writers/yaml_fast_record.h"
#include "writers/yaml_number_text.h"
#include "writers/yaml_writer.h"

namespace varnel::bench {
namespace {

constexpr std::size_t sampleSpecies = 20000;
constexpr std::uint64_t sampleSeed = 7;


// Where the benchmark data comes from: the generator, or real records
// replicated from published files (bench/record_replicator.h).
enum class DataKind { generated, realRecords };

bool fileExists(const std::string& path) {
  return static_cast<bool>(std::ifstream(path));
}

// The files real records come from: the published files beside the
// repository, or the project's examples when they are absent.
std::vector<std::string> realSources(FileForm form) {
  const std::string shared = VARNEL_SOURCE_DIR "/../shared/data/";
  const std::string examples = VARNEL_SOURCE_DIR "/examples/";
  std::vector<std::string> sources =
      form == FileForm::oldForm
          ? std::vector<std::string>{shared + "gri30-thermo30.dat",
                                     shared + "llnl-nc7h16-therm.dat"}
          : std::vector<std::string>{shared + "nasa-thermo.inp"};
  if (std::all_of(sources.begin(), sources.end(), fileExists)) return sources;
  return {examples + (form == FileForm::oldForm ? "combustion-sample.dat"
                                                : "air-sample.inp")};
}

// A benchmark file in memory; error is set when it could not be made.
struct SampleText {
  std::string text;
  std::string error;
};

// The file of the given form, kind and size, made once per process.
const SampleText& sampleText(FileForm form, DataKind kind,
                             std::size_t species) {
  static std::map<std::tuple<FileForm, DataKind, std::size_t>, SampleText>
      cache;
  const auto key = std::make_tuple(form, kind, species);
  auto found = cache.find(key);
  if (found != cache.end()) return found->second;
  SampleText sample;
  if (kind == DataKind::generated) {
    sample.text = generateThermoFile(form, species, sampleSeed);
  } else if (replicateThermoFile(form, realSources(form), species, sample.text,
                                 sample.error) != 0) {
    sample.text.clear();
  }
  return cache.emplace(key, std::move(sample)).first->second;
}

FileForm formOf(const benchmark::State& state) {
  return state.range(0) == 0 ? FileForm::oldForm : FileForm::newForm;
}

DataKind kindOf(const benchmark::State& state) {
  return state.range(1) == 0 ? DataKind::generated : DataKind::realRecords;
}

std::string labelOf(FileForm form, DataKind kind) {
  return std::string(form == FileForm::oldForm ? "old form" : "new form") +
         (kind == DataKind::generated ? ", generated" : ", real records");
}

void setLabel(benchmark::State& state) {
  state.SetLabel(labelOf(formOf(state), kindOf(state)));
}

// The sample file of the benchmark's form and kind, or null (and the
// benchmark skipped) when it could not be made.
const std::string* sampleFile(benchmark::State& state, FileForm form,
                              DataKind kind) {
  const SampleText& sample = sampleText(form, kind, sampleSpecies);
  if (!sample.error.empty()) {
    state.SkipWithError(sample.error.c_str());
    return nullptr;
  }
  return &sample.text;
}

// The significant lines of a file after its two header lines, without the
// end line; the bound line's values go to bounds.
std::vector<std::string> dataLines(const std::string& text, FileForm form,
                                   std::vector<double>& bounds) {
  std::istringstream input(text);
  LineSource source(input);
  std::vector<std::string> lines;
  std::string line;
  while (readDataLine(source, line) == 0) lines.push_back(line);
  bounds.clear();
  const BoundsLineLayout& layout =
      form == FileForm::oldForm ? oldFormBoundsLine : newFormBoundsLine;
  for (std::size_t b = 0; b < layout.count; ++b) {
    bounds.push_back(parseReal(layout.cut(lines[1], b)));
  }
  lines.erase(lines.begin(), lines.begin() + 2);
  lines.pop_back();  // the end line
  return lines;
}

// A file's records, each as the list of its lines, and its header bounds.
struct SampleRecords {
  std::vector<double> bounds;
  std::vector<std::vector<std::string>> records;
};

SampleRecords sampleRecords(const std::string& text, FileForm form) {
  SampleRecords sample;
  const std::vector<std::string> lines = dataLines(text, form, sample.bounds);
  for (std::size_t i = 0; i < lines.size();) {
    std::size_t count = oldFormRecordLines;
    if (form == FileForm::newForm) {
      count = newFormRecordLines(newFormIntervalCount(lines[i + 1]));
    }
    sample.records.emplace_back(
        lines.begin() + static_cast<std::ptrdiff_t>(i),
        lines.begin() + static_cast<std::ptrdiff_t>(i + count));
    i += count;
  }
  return sample;
}

// Databases of the size of the whole-run comparison, where the species no
// longer fit in the caches.
constexpr std::size_t largeSpecies = 200000;

// A file loaded by its reader, once per process; null (and the benchmark
// skipped) when the file could not be made.
const ThermoDatabase* sampleDatabase(benchmark::State& state,
                                     std::size_t species) {
  static std::map<std::tuple<FileForm, DataKind, std::size_t>, ThermoDatabase>
      cache;
  const FileForm form = formOf(state);
  const DataKind kind = kindOf(state);
  const auto key = std::make_tuple(form, kind, species);
  auto found = cache.find(key);
  if (found != cache.end()) return &found->second;
  const SampleText& sample = sampleText(form, kind, species);
  if (!sample.error.empty()) {
    state.SkipWithError(sample.error.c_str());
    return nullptr;
  }
  ThermoDatabase& database = cache[key];
  std::istringstream input(sample.text);
  const StatusCode loaded = readThermoStream(database, input, form);
  if (loaded != StatusCode::ok) {
    cache.erase(key);
    state.SkipWithError("the sample file does not load");
    return nullptr;
  }
  return &database;
}

// An output stream that throws every byte away.
class DiscardingBuffer : public std::streambuf {
 protected:
  int_type overflow(int_type c) override { return traits_type::not_eof(c); }
  std::streamsize xsputn(const char*, std::streamsize count) override {
    return count;
  }
};

// Both forms of both kinds: {form, kind}, form 0 old and 1 new, kind 0
// generated and 1 real records.
void formsAndKinds(benchmark::internal::Benchmark* benchmark) {
  for (const int kind : {0, 1}) {
    for (const int form : {0, 1}) benchmark->Args({form, kind});
  }
}

// Line reading: the whole sample file through readDataLine.
void BM_ReadDataLine(benchmark::State& state) {
  const std::string* text = sampleFile(state, formOf(state), kindOf(state));
  if (text == nullptr) return;
  std::string line;
  for (auto _ : state) {
    std::istringstream input(*text);
    LineSource source(input);
    std::size_t lines = 0;
    while (readDataLine(source, line) == 0) ++lines;
    benchmark::DoNotOptimize(lines);
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                          static_cast<std::int64_t>(text->size()));
  setLabel(state);
}
BENCHMARK(BM_ReadDataLine)->Apply(formsAndKinds)->Unit(benchmark::kMillisecond);

// Field cutting and conversion: every coefficient field of the sample's
// coefficient lines (15 columns old form, 16 new form) with parseReal.
void BM_ParseRealFields(benchmark::State& state) {
  const FileForm form = formOf(state);
  const std::string* text = sampleFile(state, form, kindOf(state));
  if (text == nullptr) return;
  const std::size_t width =
      form == FileForm::oldForm
          ? oldFormCoefficientWidth
          : fieldOf(newFormLayout, NewFormItem::coefficient, 1, 1).width;
  std::vector<double> bounds;
  std::vector<std::string> lines;
  for (std::string& line : dataLines(*text, form, bounds)) {
    // Coefficient lines start with a sign position and a digit.
    if (line.size() >= 2 && (line[0] == ' ' || line[0] == '-') &&
        line[1] >= '0' && line[1] <= '9' && line.find('.') == 2) {
      lines.push_back(std::move(line));
    }
  }
  std::size_t fields = 0;
  for (auto _ : state) {
    double sum = 0.0;
    fields = 0;
    for (const std::string& line : lines) {
      for (std::size_t column = 1; column + width - 1 <= line.size();
           column += width) {
        sum += parseReal(cutField(line, column, width));
        ++fields;
      }
    }
    benchmark::DoNotOptimize(sum);
  }
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()) *
                          static_cast<std::int64_t>(fields));
  setLabel(state);
}
BENCHMARK(BM_ParseRealFields)
    ->Apply(formsAndKinds)
    ->Unit(benchmark::kMillisecond);

// parseReal on single fields of each kind: the common short mantissa, a
// mantissa beyond the exact short path, and a Fortran D exponent.
void BM_ParseRealField(benchmark::State& state) {
  static const std::array<std::string_view, 4> fields = {
      " 2.56942078E+00", "-6.12806624E-19", " 3.1415926535897932384626E+00",
      " 5.006608890D+03"};
  const std::string_view field = fields[static_cast<std::size_t>(state.range(0))];
  for (auto _ : state) {
    benchmark::DoNotOptimize(parseReal(field));
  }
  state.SetLabel(std::string(field));
}
BENCHMARK(BM_ParseRealField)->DenseRange(0, 3);

// Every record of the sample through its form's decoder, with the sample
// header's bounds. Argument: kind.
template <auto decode>
void decodeRecords(benchmark::State& state, FileForm form) {
  const DataKind kind = state.range(0) == 0 ? DataKind::generated
                                            : DataKind::realRecords;
  const std::string* text = sampleFile(state, form, kind);
  if (text == nullptr) return;
  const SampleRecords sample = sampleRecords(*text, form);
  SpeciesRecord record;
  for (auto _ : state) {
    for (const std::vector<std::string>& lines : sample.records) {
      benchmark::DoNotOptimize(decode(record, lines, sample.bounds));
    }
  }
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()) *
                          static_cast<std::int64_t>(sample.records.size()));
  state.SetLabel(labelOf(form, kind));
}

void BM_DecodeOldFormRecord(benchmark::State& state) {
  // The reading of every field as the file holds it.
  using Decode = int (*)(SpeciesRecord&, std::span<const std::string>,
                         const std::vector<double>&);
  decodeRecords<static_cast<Decode>(decodeOldFormRecord)>(state,
                                                          FileForm::oldForm);
}
BENCHMARK(BM_DecodeOldFormRecord)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_DecodeNewFormRecord(benchmark::State& state) {
  decodeRecords<decodeNewFormRecord>(state, FileForm::newForm);
}
BENCHMARK(BM_DecodeNewFormRecord)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// evaluateThermo at the report's eight temperatures, species in key order
// as the report takes them. Items are single evaluations.
void BM_EvaluateThermo(benchmark::State& state) {
  const ThermoDatabase* database = sampleDatabase(state, sampleSpecies);
  if (database == nullptr) return;
  // As the report does, the powers of each temperature are computed once:
  // 298.15 K and the seven of the Cp columns.
  std::vector<TemperaturePowers> powers = {
      TemperaturePowers(referenceTemperature)};
  for (const double temperature : reportTemperatures) {
    powers.emplace_back(temperature);
  }
  for (auto _ : state) {
    double sum = 0.0;
    for (const auto& [name, record] : database->species) {
      for (const TemperaturePowers& atTemperature : powers) {
        double hOverRT = 0.0;
        double sOverR = 0.0;
        double cpOverR = 0.0;
        evaluateThermo(record, atTemperature, hOverRT, sOverR, cpOverR);
        sum += hOverRT + sOverR + cpOverR;
      }
    }
    benchmark::DoNotOptimize(sum);
  }
  state.SetItemsProcessed(
      static_cast<std::int64_t>(state.iterations()) *
      static_cast<std::int64_t>(database->speciesCount() * powers.size()));
  setLabel(state);
}
BENCHMARK(BM_EvaluateThermo)
    ->Apply(formsAndKinds)
    ->Unit(benchmark::kMillisecond);

// The report of a database into a stream that discards it: the cost of
// one row is the time divided by the items.
void reportRows(benchmark::State& state, std::size_t species) {
  const ThermoDatabase* database = sampleDatabase(state, species);
  if (database == nullptr) return;
  DiscardingBuffer buffer;
  std::ostream out(&buffer);
  for (auto _ : state) {
    benchmark::DoNotOptimize(writeListReport(out, *database));
  }
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()) *
                          static_cast<std::int64_t>(database->speciesCount()));
  setLabel(state);
}

void BM_ReportRow(benchmark::State& state) { reportRows(state, sampleSpecies); }
BENCHMARK(BM_ReportRow)->Apply(formsAndKinds)->Unit(benchmark::kMillisecond);

// formatFixed's row-building form on values like the report's.
void BM_AppendFixed(benchmark::State& state) {
  static const std::array<double, 8> values = {
      -929.0123, 414.385, 137.8349, 0.004, -0.001, 2.675, 12345.678, 8.314};
  std::string out;
  for (auto _ : state) {
    out.clear();
    for (const double value : values) appendFixed(out, value, 7, 2);
    benchmark::DoNotOptimize(out.data());
  }
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()) *
                          static_cast<std::int64_t>(values.size()));
}
BENCHMARK(BM_AppendFixed);

// insertSpecies as a reader calls it: one working record, named in turn
// after every species of a sample, the names in no particular order; then,
// when asked, the first walk, which sorts the names. Arguments: form, kind,
// walk, species (20,000 or 200,000).
void BM_InsertSpecies(benchmark::State& state) {
  const std::size_t species = static_cast<std::size_t>(state.range(3));
  const ThermoDatabase* source = sampleDatabase(state, species);
  if (source == nullptr) return;
  std::vector<std::string> names;
  for (const auto& [name, record] : source->species) names.emplace_back(name);
  std::shuffle(names.begin(), names.end(), std::mt19937_64(sampleSeed));
  SpeciesRecord working = source->species.begin()->second;
  const bool walk = state.range(2) != 0;
  for (auto _ : state) {
    ThermoDatabase database;
    for (const std::string& name : names) {
      working.name = name;
      database.insertSpecies(working.name, working);
    }
    if (walk) benchmark::DoNotOptimize(database.species.begin());
    state.PauseTiming();  // releasing the copies is not insertion
    database.clear();
    state.ResumeTiming();
  }
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()) *
                          static_cast<std::int64_t>(names.size()));
  state.SetLabel(labelOf(formOf(state), kindOf(state)) +
                 (walk ? ", then the first walk" : ""));
}

void insertCases(benchmark::internal::Benchmark* benchmark) {
  const auto sample = static_cast<std::int64_t>(sampleSpecies);
  const auto large = static_cast<std::int64_t>(largeSpecies);
  for (const std::int64_t kind : {0, 1}) {
    benchmark->Args({0, kind, 0, sample});
    benchmark->Args({0, kind, 1, sample});
    benchmark->Args({1, kind, 0, sample});
    benchmark->Args({0, kind, 1, large});
    benchmark->Args({1, kind, 1, large});
  }
}
BENCHMARK(BM_InsertSpecies)->Apply(insertCases)->Unit(benchmark::kMillisecond);

// The report of a large database: rows whose records lie scattered over
// far more memory than the caches hold, as in a whole run.
void BM_ReportRowLarge(benchmark::State& state) {
  reportRows(state, largeSpecies);
}
BENCHMARK(BM_ReportRowLarge)
    ->Apply(formsAndKinds)
    ->Unit(benchmark::kMillisecond);

// The YAML writer on the real-record sample: each species as
// convertSpecies makes it for YAML, through yaml-cpp's emitter and through
// the fast path (writers/yaml_fast_record.h); the numbers of the new form's
// sample through shortestFloatText and writeYamlNumber.
const std::vector<SpeciesRecord>* yamlSpecies(benchmark::State& state,
                                              FileForm form) {
  static std::map<FileForm, std::vector<SpeciesRecord>> made;
  if (const auto found = made.find(form); found != made.end()) {
    return &found->second;
  }
  const std::string* text = sampleFile(state, form, DataKind::realRecords);
  if (text == nullptr) return nullptr;
  ThermoDatabase database;
  std::istringstream input(*text);
  if (readThermoStream(database, input, form) != StatusCode::ok) {
    state.SkipWithError("the sample does not load");
    return nullptr;
  }
  std::vector<SpeciesRecord> species;
  for (const auto& [name, record] : database.species) {
    SpeciesRecord converted;
    std::array<bool, derivedValueCount> derived{};
    if (!convertSpecies(record, form, TargetForm::yaml, converted, derived)) {
      species.push_back(std::move(converted));
    }
  }
  return &made.emplace(form, std::move(species)).first->second;
}

// Arguments: form (0 old, 1 new), way (0 emitter, 1 fast path).
void BM_YamlSpecies(benchmark::State& state) {
  const FileForm form = formOf(state);
  const bool fast = state.range(1) == 1;
  const std::vector<SpeciesRecord>* species = yamlSpecies(state, form);
  if (species == nullptr) return;
  std::string out;
  for (auto _ : state) {
    out.clear();
    for (const SpeciesRecord& record : *species) {
      if (!fast || !appendYamlRecordFast(out, record, form)) {
        appendYamlRecordByEmitter(out, record, form);
      }
    }
    benchmark::DoNotOptimize(out.data());
  }
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()) *
                          static_cast<std::int64_t>(species->size()));
  state.SetLabel(labelOf(form, DataKind::realRecords) +
                 (fast ? ", fast path" : ", emitter"));
}
BENCHMARK(BM_YamlSpecies)
    ->Args({0, 0})
    ->Args({0, 1})
    ->Args({1, 0})
    ->Args({1, 1})
    ->Unit(benchmark::kMillisecond);

// Argument: way (0 shortestFloatText, 1 writeYamlNumber).
void BM_YamlNumber(benchmark::State& state) {
  const bool fast = state.range(0) == 1;
  const std::vector<SpeciesRecord>* species =
      yamlSpecies(state, FileForm::newForm);
  if (species == nullptr) return;
  std::vector<double> numbers;
  for (const SpeciesRecord& record : *species) {
    for (const TemperatureRange& range : record.ranges) {
      numbers.push_back(range.tHigh);
      numbers.insert(numbers.end(), range.coefficients.begin(),
                     range.coefficients.begin() + 7);
      numbers.push_back(range.enthalpyConstant);
      numbers.push_back(range.entropyConstant);
    }
  }
  std::array<char, yamlNumberRoom> text;
  for (auto _ : state) {
    for (const double value : numbers) {
      if (fast) {
        benchmark::DoNotOptimize(writeYamlNumber(value, text.data()));
      } else {
        benchmark::DoNotOptimize(shortestFloatText(value));
      }
    }
  }
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()) *
                          static_cast<std::int64_t>(numbers.size()));
  state.SetLabel(fast ? "writeYamlNumber" : "shortestFloatText");
}
BENCHMARK(BM_YamlNumber)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace varnel::bench

BENCHMARK_MAIN();
