// Micro-benchmarks of the stages a run spends its time in, on generated
// records shaped like real ones (bench/record_generator.h).
//
//   build/bench/bench/micro_bench [--benchmark_filter=REGEX]

#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <cstddef>
#include <random>
#include <sstream>
#include <streambuf>
#include <string>
#include <string_view>
#include <vector>

#include "report/list_report.h"
#include "text/fixed_format.h"
#include "bench/record_generator.h"
#include "text/line_helpers.h"
#include "text/number_parsing.h"
#include "readers/new_form_reader.h"
#include "readers/new_form_record.h"
#include "readers/old_form_reader.h"
#include "readers/old_form_record.h"
#include "thermo/species_record.h"
#include "thermo/thermo_database.h"

namespace varnel::bench {
namespace {

constexpr std::size_t sampleSpecies = 20000;
constexpr std::uint64_t sampleSeed = 7;

// The report's eight temperatures: 298.15 K and the seven Cp columns.
constexpr std::array<double, 8> reportTemperatures = {
    298.15, 300.0, 400.0, 500.0, 600.0, 800.0, 1000.0, 1500.0};

const std::string& sampleFile(DataForm form) {
  static const std::string oldText =
      generateThermoFile(DataForm::oldForm, sampleSpecies, sampleSeed);
  static const std::string newText =
      generateThermoFile(DataForm::newForm, sampleSpecies, sampleSeed);
  return form == DataForm::oldForm ? oldText : newText;
}

// The significant lines of a sample file after its two header lines.
std::vector<std::string> sampleLines(DataForm form) {
  std::istringstream input(sampleFile(form));
  LineSource source(input);
  std::vector<std::string> lines;
  std::string line;
  while (readDataLine(source, line) == 0) lines.push_back(line);
  lines.erase(lines.begin(), lines.begin() + 2);
  lines.pop_back();  // the end line
  return lines;
}

// The sample file's records, each as the list of its lines.
std::vector<std::vector<std::string>> sampleRecords(DataForm form) {
  const std::vector<std::string> lines = sampleLines(form);
  std::vector<std::vector<std::string>> records;
  for (std::size_t i = 0; i < lines.size();) {
    std::size_t count = 4;
    if (form == DataForm::newForm) {
      count = 2 + 3 * static_cast<std::size_t>(
                          parseInteger(cutField(lines[i + 1], 1, 2)));
    }
    records.emplace_back(lines.begin() + static_cast<std::ptrdiff_t>(i),
                         lines.begin() + static_cast<std::ptrdiff_t>(i + count));
    i += count;
  }
  return records;
}

ThermoDatabase loadGenerated(DataForm form, std::size_t count) {
  ThermoDatabase database;
  std::istringstream input(generateThermoFile(form, count, sampleSeed));
  if (form == DataForm::oldForm) {
    readOldFormStream(database, input);
  } else {
    readNewFormStream(database, input);
  }
  return database;
}

// A whole sample file loaded by its reader.
const ThermoDatabase& sampleDatabase(DataForm form) {
  static const ThermoDatabase oldDatabase =
      loadGenerated(DataForm::oldForm, sampleSpecies);
  static const ThermoDatabase newDatabase =
      loadGenerated(DataForm::newForm, sampleSpecies);
  return form == DataForm::oldForm ? oldDatabase : newDatabase;
}

// Databases of the size of the whole-run comparison, where the species no
// longer fit in the caches.
constexpr std::size_t largeSpecies = 200000;
const ThermoDatabase& largeDatabase(DataForm form) {
  static const ThermoDatabase oldDatabase =
      loadGenerated(DataForm::oldForm, largeSpecies);
  static const ThermoDatabase newDatabase =
      loadGenerated(DataForm::newForm, largeSpecies);
  return form == DataForm::oldForm ? oldDatabase : newDatabase;
}

// An output stream that throws every byte away.
class DiscardingBuffer : public std::streambuf {
 protected:
  int_type overflow(int_type c) override { return traits_type::not_eof(c); }
  std::streamsize xsputn(const char*, std::streamsize count) override {
    return count;
  }
};

DataForm formOf(const benchmark::State& state) {
  return state.range(0) == 0 ? DataForm::oldForm : DataForm::newForm;
}

void setFormLabel(benchmark::State& state) {
  state.SetLabel(formOf(state) == DataForm::oldForm ? "old form" : "new form");
}

// Line reading: the whole sample file through readDataLine.
void BM_ReadDataLine(benchmark::State& state) {
  const std::string& text = sampleFile(formOf(state));
  std::string line;
  for (auto _ : state) {
    std::istringstream input(text);
    LineSource source(input);
    std::size_t lines = 0;
    while (readDataLine(source, line) == 0) ++lines;
    benchmark::DoNotOptimize(lines);
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                          static_cast<std::int64_t>(text.size()));
  setFormLabel(state);
}
BENCHMARK(BM_ReadDataLine)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// Field cutting and conversion: every coefficient field of the sample's
// coefficient lines (15 columns old form, 16 new form) with parseReal.
void BM_ParseRealFields(benchmark::State& state) {
  const DataForm form = formOf(state);
  const std::size_t width = form == DataForm::oldForm ? 15 : 16;
  std::vector<std::string> lines;
  for (std::string& line : sampleLines(form)) {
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
  setFormLabel(state);
}
BENCHMARK(BM_ParseRealFields)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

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

void BM_DecodeOldFormRecord(benchmark::State& state) {
  const std::vector<std::vector<std::string>> records =
      sampleRecords(DataForm::oldForm);
  const std::vector<double> bounds = {200.0, 1000.0, 6000.0};
  SpeciesRecord record;
  for (auto _ : state) {
    for (const std::vector<std::string>& lines : records) {
      benchmark::DoNotOptimize(decodeOldFormRecord(record, lines, bounds));
    }
  }
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()) *
                          static_cast<std::int64_t>(records.size()));
}
BENCHMARK(BM_DecodeOldFormRecord)->Unit(benchmark::kMillisecond);

void BM_DecodeNewFormRecord(benchmark::State& state) {
  const std::vector<std::vector<std::string>> records =
      sampleRecords(DataForm::newForm);
  const std::vector<double> bounds = {200.0, 1000.0, 6000.0, 20000.0};
  SpeciesRecord record;
  for (auto _ : state) {
    for (const std::vector<std::string>& lines : records) {
      benchmark::DoNotOptimize(decodeNewFormRecord(record, lines, bounds));
    }
  }
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()) *
                          static_cast<std::int64_t>(records.size()));
}
BENCHMARK(BM_DecodeNewFormRecord)->Unit(benchmark::kMillisecond);

// evaluateThermo at the report's eight temperatures, species in key order
// as the report takes them. Items are single evaluations.
void BM_EvaluateThermo(benchmark::State& state) {
  const ThermoDatabase& database = sampleDatabase(formOf(state));
  for (auto _ : state) {
    double sum = 0.0;
    for (const auto& [name, record] : database.species) {
      for (const double temperature : reportTemperatures) {
        double hOverRT = 0.0;
        double sOverR = 0.0;
        double cpOverR = 0.0;
        evaluateThermo(record, temperature, hOverRT, sOverR, cpOverR);
        sum += hOverRT + sOverR + cpOverR;
      }
    }
    benchmark::DoNotOptimize(sum);
  }
  state.SetItemsProcessed(
      static_cast<std::int64_t>(state.iterations()) *
      static_cast<std::int64_t>(database.speciesCount() *
                                reportTemperatures.size()));
  setFormLabel(state);
}
BENCHMARK(BM_EvaluateThermo)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// The report of the sample database into a stream that discards it: the
// cost of one row is the time divided by the items.
void BM_ReportRow(benchmark::State& state) {
  const ThermoDatabase& database = sampleDatabase(formOf(state));
  DiscardingBuffer buffer;
  std::ostream out(&buffer);
  for (auto _ : state) {
    benchmark::DoNotOptimize(writeListReport(out, database));
  }
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()) *
                          static_cast<std::int64_t>(database.speciesCount()));
  setFormLabel(state);
}
BENCHMARK(BM_ReportRow)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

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
// when asked, the first walk, which sorts the names. Arguments: form, walk,
// species (20,000 or 200,000).
void BM_InsertSpecies(benchmark::State& state) {
  const std::size_t species = static_cast<std::size_t>(state.range(2));
  const ThermoDatabase& source = species == largeSpecies
                                     ? largeDatabase(formOf(state))
                                     : sampleDatabase(formOf(state));
  std::vector<std::string> names;
  for (const auto& [name, record] : source.species) names.push_back(name);
  std::shuffle(names.begin(), names.end(), std::mt19937_64(sampleSeed));
  SpeciesRecord working = source.species.begin()->second;
  const bool walk = state.range(1) != 0;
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
  state.SetLabel(std::string(formOf(state) == DataForm::oldForm ? "old form"
                                                                 : "new form") +
                 (walk ? ", then the first walk" : ""));
}
BENCHMARK(BM_InsertSpecies)
    ->Args({0, 0, sampleSpecies})
    ->Args({0, 1, sampleSpecies})
    ->Args({1, 0, sampleSpecies})
    ->Args({0, 1, largeSpecies})
    ->Args({1, 1, largeSpecies})
    ->Unit(benchmark::kMillisecond);

// The report of a large database: rows whose records lie scattered over
// far more memory than the caches hold, as in a whole run.
void BM_ReportRowLarge(benchmark::State& state) {
  const ThermoDatabase& database = largeDatabase(formOf(state));
  DiscardingBuffer buffer;
  std::ostream out(&buffer);
  for (auto _ : state) {
    benchmark::DoNotOptimize(writeListReport(out, database));
  }
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()) *
                          static_cast<std::int64_t>(database.speciesCount()));
  setFormLabel(state);
}
BENCHMARK(BM_ReportRowLarge)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace varnel::bench

BENCHMARK_MAIN();
