#include "convert/conversion.h"

#include <algorithm>
#include <new>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "check/checker.h"
#include "check/file_text.h"
#include "check/worker_pool.h"
#include "convert/record_order.h"
#include "convert/repair_log.h"
#include "readers/parallel_reader.h"
#include "readers/thermo_reader.h"
#include "thermo/thermo_database.h"
#include "varnel/database.h"
#include "writers/parallel_chunks.h"
#include "writers/thermo_writer.h"
#include "writers/yaml_writer.h"

namespace varnel {

namespace {

// The bytes left in input when it can tell (a file), else 0: the room
// to make for them at once.
std::size_t bytesLeft(std::istream& input) {
  const std::istream::pos_type here = input.tellg();
  // A stream that cannot tell its position, such as a pipe, gives -1. The 0 returned then means
  // unknown, not empty.
  if (here == std::istream::pos_type(-1)) return 0;
  input.seekg(0, std::ios::end);
  const std::istream::pos_type end = input.tellg();
  // A seek back does nothing on a failed stream, so the state is cleared first. Without the way
  // back the next read would start at the end.
  input.clear();
  input.seekg(here);
  if (end == std::istream::pos_type(-1) || end < here) return 0;
  return static_cast<std::size_t>(end - here);
}

unsigned jobsOf(const RunOptions& run) {
  return run.jobs != 0 ? run.jobs : defaultJobs();
}

// Why the reader gave up, and where.
std::string stopMessage(StatusCode status, std::size_t recordLine) {
  std::string message = statusText(status);
  if (recordLine != 0) {
    message += " (the record at line " + std::to_string(recordLine) + ")";
  }
  return message;
}

// Reads text into database as Varnel reads it, on the conversion's
// threads, keeping the file's first records in order and what the readers
// repaired (convert/repair_log.h): every conversion needs to know which
// readings are guesses. Returns the load's status; message says why when
// it is not ok.
StatusCode readText(const FileText& text, const ConvertOptions& options,
                    const RunOptions& run, ThermoDatabase& database,
                    RecordOrder& order, ConvertResult& result,
                    std::string& message) {
  ParallelReadOptions reading;
  reading.jobs = jobsOf(run);
  reading.read.commonTemperature = options.commonTemperature;
  RepairLog log(options.form, text, order);
  // The repairs' threads are made before the read, not after it: threads
  // a few milliseconds old were often left on the calling thread's core
  // while another idled, half of the repairs' 0.1 s on two cores for the
  // new-form benchmark file; made early, they are where they run by then
  // (bench/README.md, "Two cores (fourth round)").
  WorkerPool pool(jobsOf(run));
  pool.start(pool.workers(), [](std::size_t) {});
  static_cast<void>(pool.wait());
  const StatusCode status =
      readThermoText(database, text.bytes(), options.form, &log, reading);
  if (status != StatusCode::ok) {
    message = stopMessage(status, order.stopRecordLine);
    return status;
  }
  std::vector<Repair> extraGuesses;
  if (log.collectRepairs(pool, result.repairs, &extraGuesses) != 0) {
    throw std::bad_alloc();
  }
  if (options.form == FileForm::oldForm && options.commonTemperature) {
    std::erase_if(result.repairs, [](const Repair& repair) {
      return onUnreadCommonBound(repair.code, repair.line, repair.column,
                                 repair.recordLine);
    });
  }
  if (!extraGuesses.empty()) {
    result.repairs.insert(result.repairs.end(), extraGuesses.begin(),
                          extraGuesses.end());
    std::stable_sort(
        result.repairs.begin(), result.repairs.end(),
        [](const Repair& a, const Repair& b) { return a.line < b.line; });
  }
  return status;
}

// The same from a stream, whose bytes are held whole first: the repair
// log looks at the lines as they stand.
StatusCode readInput(std::istream& input, const ConvertOptions& options,
                     const RunOptions& run, ThermoDatabase& database,
                     RecordOrder& order, ConvertResult& result,
                     std::string& message) {
  FileText text(FileText::wholeLines);
  if (text.readAll(input, bytesLeft(input)) != 0) {
    message = "it cannot be read";
    return StatusCode::cannotOpen;
  }
  return readText(text, options, run, database, order, result, message);
}

// The database's records of the file's first records, in their order: as
// the reader told them when it stored them (FramedRecord::kept), which
// both readers do, rather than a lookup of every name, which costs the
// map's sort by name and 200,000 lookups by halves: 0.03 s of two cores on
// the new-form benchmark file (bench/README.md, "Two cores (fourth
// round)"). A record not told is looked up.
std::vector<const SpeciesRecord*> firstRecordsOf(
    const ThermoDatabase& database,
    const std::pmr::vector<RecordOrder::FirstRecord>& firstRecords) {
  std::vector<const SpeciesRecord*> chosen;
  chosen.reserve(firstRecords.size());
  for (const RecordOrder::FirstRecord& first : firstRecords) {
    chosen.push_back(first.record != nullptr
                         ? first.record
                         : database.species.lookup(first.name));
  }
  return chosen;
}

}  // namespace

bool isCanonicalRewrite(const ConvertOptions& options) {
  // A YAML target equals neither form, so it gives false for both kinds of input.
  return options.target == (options.form == FileForm::newForm
                                ? TargetForm::newForm
                                : TargetForm::oldForm);
}

namespace {

// The records whose reading is a guess, of those stored: the first line
// of each by its name.
std::unordered_map<std::string_view, std::size_t> guessedRecords(
    const RecordOrder& order, const std::vector<Repair>& repairs) {
  std::unordered_map<std::string_view, std::size_t> guessed;
  std::unordered_set<std::size_t> lines;
  for (const Repair& repair : repairs) {
    if (repair.kind == RepairKind::guess) lines.insert(repair.recordLine);
  }
  if (lines.empty()) return guessed;
  for (const RecordOrder::FirstRecord& first : order.firstRecords) {
    if (lines.count(first.line) != 0) guessed.emplace(first.name, first.line);
  }
  return guessed;
}

// Writes what was read into database (in order's order of first records)
// as options ask.
int writeConversion(const ThermoDatabase& database, const RecordOrder& order,
                    const ConvertOptions& options, unsigned jobs,
                    std::ostream& out, ConvertResult& result,
                    std::string& message) {
  result.duplicates = order.duplicates;
  result.unnamed = order.unnamed;
  result.guessesKept = options.asVarnelReads;

  std::vector<const SpeciesRecord*> chosen;
  if (options.species.empty() && options.sortByName) {
    // The database walks its records in name order, each name's first.
    chosen.reserve(order.firstRecords.size());
    for (const auto& [name, record] : database.species) {
      chosen.push_back(&record);
    }
  } else if (options.species.empty()) {
    chosen = firstRecordsOf(database, order.firstRecords);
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
  // The guesses listed are those of the line of default bounds and of the
  // records chosen, which are left out but with asVarnelReads (a record
  // that takes a default bound that is a guess has a guess of its own);
  // the canonical rewrite lists its other repairs too, of every record.
  const std::unordered_map<std::string_view, std::size_t> guessed =
      guessedRecords(order, result.repairs);
  std::unordered_set<std::size_t> chosenGuesses;
  if (!guessed.empty()) {
    std::erase_if(chosen, [&](const SpeciesRecord* record) {
      const auto found = guessed.find(std::string_view(record->name));
      if (found == guessed.end()) return false;
      chosenGuesses.insert(found->second);
      if (options.asVarnelReads) return false;
      result.guessedLines.push_back(found->second);
      return true;
    });
  }
  const bool canonical = isCanonicalRewrite(options);
  std::erase_if(result.repairs, [&](const Repair& repair) {
    if (repair.kind != RepairKind::guess) return !canonical;
    return repair.recordLine != 0 &&
           chosenGuesses.count(repair.recordLine) == 0;
  });
  if (options.sortByName && !options.species.empty()) {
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
                  options.refit ? &*options.refit : nullptr, jobs) != 0) {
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

// Reads with read(database, order) and writes what it read; the body of
// both conversions.
template <typename Read>
int convertWith(Read&& read, const ConvertOptions& options,
                const RunOptions& run, std::ostream& out,
                ConvertResult& result, std::string& message) {
  result = ConvertResult();
  if (options.target == TargetForm::yaml && !YamlWriter::available()) {
    message = "this build of varnel-convert writes no YAML";
    return -1;
  }
  ThermoDatabase database;
  RecordOrder order;
  if (read(database, order) != StatusCode::ok) return -1;
  return writeConversion(database, order, options, jobsOf(run), out, result,
                         message);
}

}  // namespace

int convertStream(std::istream& input, const ConvertOptions& options,
                  std::ostream& out, ConvertResult& result,
                  std::string& message, const RunOptions& run) {
  return convertWith(
      [&](ThermoDatabase& database, RecordOrder& order) {
        return readInput(input, options, run, database, order, result,
                         message);
      },
      options, run, out, result, message);
}

int convertText(FileText& text, const ConvertOptions& options,
                std::ostream& out, ConvertResult& result,
                std::string& message, const RunOptions& run) {
  return convertWith(
      [&](ThermoDatabase& database, RecordOrder& order) {
        const StatusCode status =
            readText(text, options, run, database, order, result, message);
        // Nothing looks at the file's bytes once they are read: their room
        // goes before the writing takes its own.
        text.release();
        return status;
      },
      options, run, out, result, message);
}

}  // namespace varnel
