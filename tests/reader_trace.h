#ifndef VARNEL_TESTS_READER_TRACE_H_
#define VARNEL_TESTS_READER_TRACE_H_

// All that a reading of a text gives, written down as text, so that two
// readers can be compared whole: the status, the database and every call of
// the sink in order. For parallel_reader_test and fuzz_parallel_read.

#include <cstdio>
#include <sstream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "readers/parallel_reader.h"
#include "readers/thermo_reader.h"

namespace varnel {
namespace testing {

inline void appendPart(std::string& out, std::string_view text) { out += text; }
inline void appendPart(std::string& out, std::size_t number) {
  out += std::to_string(number);
}
inline void appendPart(std::string& out, int number) { out += std::to_string(number); }
inline void appendPart(std::string& out, double number) {
  char text[64];
  std::snprintf(text, sizeof text, " %a", number);
  out += text;
}

// Appends each part: texts as they are, numbers in decimal, doubles
// exactly (with a blank before).
template <typename... Parts>
void append(std::string& out, const Parts&... parts) {
  (appendPart(out, parts), ...);
}

// Writes down everything a reader tells its sink, in order, as text.
class TraceSink : public DiagnosticsSink {
 public:
  void report(const ReaderDiagnostic& d) override {
    append(trace, "event ", static_cast<int>(d.event), " ", d.line, " ",
           d.column, " ", d.recordLine, " [", d.species, "] [", d.text,
           "] [", d.read, "] ", d.what, " ", d.index, " ", d.interval, " ",
           d.count, " ", d.needed, d.value, "\n");
  }
  void recordRead(const FramedRecord& framed) override {
    append(trace, "record ", static_cast<int>(framed.outcome), " kept ",
           framed.keptLine, "\n");
    if (framed.outcome == RecordOutcome::stored) {
      kept.emplace_back(std::string(framed.record.name), framed.kept);
    } else if (framed.kept != nullptr) {
      append(trace, "  told a kept record: wrong\n");
    }
    for (std::size_t i = 0; i < framed.lines.size(); ++i) {
      append(trace, "  ", framed.lineNumbers[i], " [",
             std::string_view(framed.lines[i]), "]\n");
    }
    trace += describe(framed.record);
  }

  static std::string describe(const SpeciesRecord& record) {
    std::string out;
    append(out, "  [", std::string_view(record.name), "] [",
           std::string_view(record.remark), "] [",
           std::string_view(record.referenceCode), "] ",
           static_cast<int>(record.phase));
    for (const auto& [element, count] : record.composition) {
      append(out, " ", static_cast<int>(element), ":",
             static_cast<int>(count));
    }
    append(out, record.molecularWeight, record.heatOfFormation298);
    for (const TemperatureRange& range : record.ranges) {
      append(out, "\n   ", static_cast<int>(range.termCount), range.tLow,
             range.tHigh, range.h298MinusH0);
      for (int i = 0; i < maxTermCount; ++i) {
        append(out, range.exponents[i], range.coefficients[i]);
      }
      append(out, range.enthalpyConstant, range.entropyConstant);
    }
    out += "\n";
    return out;
  }

  std::string trace;
  // Each stored record's name and the database's record the reader told.
  std::vector<std::pair<std::string, const SpeciesRecord*>> kept;
};

// All a read gives: its status, the database and the sink's trace; with
// options, readThermoText's, else readThermoStream's with fields.
inline std::string readingOf(const std::string& text, FileForm form,
                      const ParallelReadOptions* options, bool withSink,
                      const ReadOptions& fields = {}) {
  ThermoDatabase database;
  TraceSink sink;
  StatusCode status;
  if (options == nullptr) {
    std::istringstream input(text);
    status = readThermoStream(database, input, form,
                              withSink ? &sink : nullptr, fields);
  } else {
    status = readThermoText(database, text, form,
                            withSink ? &sink : nullptr, *options);
  }
  std::string out;
  // The record the reader told for each stored one must be the one a
  // lookup of its name finds, duplicates after it or not.
  for (const auto& [name, record] : sink.kept) {
    if (database.species.lookup(name) != record) {
      append(out, "told kept record of [", std::string_view(name),
             "]: wrong\n");
    }
  }
  append(out, "status ", static_cast<int>(status), " note [",
         std::string_view(database.headerNote), "] bounds");
  for (const double bound : database.intervalBounds) append(out, bound);
  append(out, " species ", database.speciesCount(), "\n");
  for (const auto& [name, record] : database.species) {
    out += TraceSink::describe(record);
  }
  return out + sink.trace;
}

}  // namespace testing
}  // namespace varnel

#endif  // VARNEL_TESTS_READER_TRACE_H_
