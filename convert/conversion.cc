#include "convert/conversion.h"

#include <algorithm>
#include <new>
#include <string_view>
#include <unordered_map>
#include <unordered_set>

#include "check/raw_text.h"
#include "convert/record_order.h"
#include "convert/repair_log.h"
#include "readers/thermo_reader.h"
#include "thermo/thermo_database.h"
#include "varnel/database.h"
#include "writers/parallel_chunks.h"
#include "writers/thermo_writer.h"
#include "writers/yaml_writer.h"

namespace varnel {

namespace {

unsigned jobsOf(const ConvertOptions& options) {
  return options.jobs != 0 ? options.jobs : defaultJobs();
}

// Why the reader gave up, and where.
std::string stopMessage(LoadStatus status, std::size_t recordLine) {
  std::string message = loadStatusText(status);
  if (recordLine != 0) {
    message += " (the record at line " + std::to_string(recordLine) + ")";
  }
  return message;
}

// Reads input into database as Varnel reads it, keeping the file's first
// records in order; for the canonical rewrite also what the readers
// repaired (convert/repair_log.h). Returns the
// load's status; message says why when it is not ok.
LoadStatus readInput(std::istream& input, const ConvertOptions& options,
                     ThermoDatabase& database, RecordOrder& order,
                     ConvertResult& result, std::string& message) {
  auto read = [&options, &database](std::istream& bytes,
                                    DiagnosticsSink& sink) {
    return readThermoStream(database, bytes, options.form, &sink);
  };
  if (!isCanonicalRewrite(options)) {
    // Only the order: the reader does not look at the fields.
    const LoadStatus status = read(input, order);
    if (status != LoadStatus::ok) {
      message = stopMessage(status, order.stopRecordLine);
    }
    return status;
  }

  RawText raw;
  if (raw.readAll(input) != 0) {
    message = "it cannot be read";
    return LoadStatus::cannotOpen;
  }
  RepairLog log(options.form, raw, order);
  ViewBuffer buffer(raw.bytes());
  std::istream bytes(&buffer);
  const LoadStatus status = read(bytes, log);
  if (status != LoadStatus::ok) {
    message = stopMessage(status, order.stopRecordLine);
    return status;
  }
  if (log.collectRepairs(jobsOf(options), result.repairs) != 0) {
    throw std::bad_alloc();
  }
  return status;
}

}  // namespace

bool isCanonicalRewrite(const ConvertOptions& options) {
  return options.target == (options.form == FileForm::newForm
                                ? TargetForm::newForm
                                : TargetForm::oldForm);
}

int convertStream(std::istream& input, const ConvertOptions& options,
                  std::ostream& out, ConvertResult& result,
                  std::string& message) {
  result = ConvertResult();
  if (options.target == TargetForm::yaml && !YamlWriter::available()) {
    message = "this build of varnel-convert writes no YAML";
    return -1;
  }
  ThermoDatabase database;
  RecordOrder order;
  if (readInput(input, options, database, order, result, message) !=
      LoadStatus::ok) {
    return -1;
  }
  result.duplicates = order.duplicates;
  result.unnamed = order.unnamed;

  std::vector<const SpeciesRecord*> chosen;
  if (options.species.empty()) {
    chosen.reserve(order.firstRecords.size());
    for (const RecordOrder::FirstRecord& first : order.firstRecords) {
      chosen.push_back(database.species.lookup(first.name));
    }
  } else {
    std::unordered_set<std::string_view> named;
    for (const std::string& name : options.species) {
      if (!named.insert(name).second) continue;
      if (const SpeciesRecord* record = database.species.lookup(name)) {
        chosen.push_back(record);
      } else {
        result.notFound.push_back(name);
      }
    }
  }
  if (options.sortByName) {
    std::stable_sort(chosen.begin(), chosen.end(),
                     [](const SpeciesRecord* a, const SpeciesRecord* b) {
                       return std::string_view(a->name) <
                              std::string_view(b->name);
                     });
  }

  WriteSource source;
  source.form = options.form;
  source.intervalBounds = database.intervalBounds;
  source.headerNote = database.headerNote;
  if (writeThermo(out, chosen, source, options.target, result.summary,
                  options.refit ? &*options.refit : nullptr,
                  jobsOf(options)) != 0) {
    message = "the output cannot be written";
    return -1;
  }
  if (!result.summary.leftOut.empty() || !result.summary.refits.empty()) {
    std::unordered_map<std::string_view, std::size_t> firstLine;
    for (const RecordOrder::FirstRecord& first : order.firstRecords) {
      firstLine.emplace(first.name, first.line);
    }
    const auto lineOf = [&firstLine](const std::string& species) {
      const auto found = firstLine.find(species);
      return found == firstLine.end() ? std::size_t{0} : found->second;
    };
    for (const Omission& omission : result.summary.leftOut) {
      result.leftOutLines.push_back(lineOf(omission.species));
    }
    for (const RefitNote& note : result.summary.refits) {
      result.refitLines.push_back(lineOf(note.species));
    }
  }
  return 0;
}

}  // namespace varnel
