#include "check/checker.h"

#include <algorithm>
#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <new>
#include <optional>
#include <stdexcept>
#include <system_error>

#include "check/check_notes.h"
#include "check/finding_groups.h"
#include "check/finding_order.h"
#include "check/fit_checks.h"
#include "check/heap_trim.h"
#include "check/message_text.h"
#include "check/file_text.h"
#include "check/read_log.h"
#include "check/report_stop.h"
#include "check/stop_and_resume.h"
#include "check/worker_pool.h"
#include "check/wrong_form.h"
#include "readers/input_file.h"
#include "readers/new_form_layout.h"
#include "readers/parallel_reader.h"
#include "readers/thermo_reader.h"
#include "readers/usable_cores.h"
#include "readers/old_form_layout.h"
#include "thermo/thermo_database.h"

namespace varnel {

namespace {

const char* formName(FileForm form) {
  return form == FileForm::newForm ? "new" : "old";
}

// The lines that hold each range's bounds: line 1 of an old-form record,
// the temperature line of each new-form interval.
std::vector<std::size_t> rangeLinesOf(const LoggedRecord& logged,
                                      bool newForm) {
  std::vector<std::size_t> lines;
  if (!newForm) {
    lines.assign(oldFormIntervalCount, logged.firstLine());
    return lines;
  }
  for (std::size_t i = newFormHeadLines; i < logged.lineNumbers.size();
       i += newFormLinesPerInterval) {
    lines.push_back(logged.lineNumbers[i]);
  }
  return lines;
}

// Varnel's own reading of the file, with the log listening, on up to jobs
// threads. The pages behind the reading are given back, all but a window,
// so that the lines the log has just heard of are still at hand.
StatusCode readAsVarnel(const FileText& raw, FileForm form, unsigned jobs,
                        const ReadOptions& fields, ThermoDatabase& database,
                        ReadLog& log) {
  ParallelReadOptions reading;
  reading.jobs = jobs;
  reading.read = fields;
  std::size_t released = 0;
  reading.passed = [&raw, &released](std::size_t offset) {
    constexpr std::size_t window = FileText::releaseStep;
    if (offset >= released + 2 * window) {
      raw.release(released, offset - window);
      released = offset - window;
    }
  };
  const StatusCode loaded =
      readThermoText(database, raw.bytes(), form, &log, reading);
  log.finish();
  return loaded;
}

// Whether record i of the log is checked: those Varnel read in step, and
// those the checker framed itself.
bool isChecked(const ReadLog& log, std::size_t i, std::size_t keptRecords) {
  return i < keptRecords || log.records[i].ownFraming;
}

}  // namespace

bool onUnreadCommonBound(std::string_view code, std::size_t line,
                         std::size_t column, std::size_t firstLine) {
  constexpr OldFormField field =
      fieldOf(oldFormLayout, OldFormItem::commonBound);
  return line == firstLine && column >= field.column &&
         column <= field.lastColumn() &&
         (code == findingKind(FindingCode::repairedNumber).name ||
          code == findingKind(FindingCode::unreadableNumber).name);
}

namespace {

bool onUnreadCommonBound(const Finding& finding, const LoggedRecord& logged) {
  return varnel::onUnreadCommonBound(findingKind(finding.code).name, finding.line,
                             finding.column, logged.firstLine());
}

// Moves the findings on the fields of record i of the log to findings and
// gives back their room; with commonBoundUnread, not those on the unread
// common bound.
void takeRecordFindings(ReadLog& log, std::size_t i, bool commonBoundUnread,
                        std::vector<Finding>& findings) {
  LoggedRecord& logged = log.records[i];
  if (commonBoundUnread) {
    std::erase_if(logged.findings, [&logged](const Finding& finding) {
      return onUnreadCommonBound(finding, logged);
    });
  }
  findings.insert(findings.end(),
                  std::make_move_iterator(logged.findings.begin()),
                  std::make_move_iterator(logged.findings.end()));
  std::vector<Finding>().swap(logged.findings);
}

// The findings on the fit of checked record i of the log, when it is
// stored. Reads the log and the database only. Returns the ranges of the
// fit checked, 0 for none.
std::size_t checkRecordFit(const ThermoDatabase& database, const ReadLog& log,
                           std::size_t i, const CheckOptions& options,
                           std::vector<Finding>& findings) {
  const LoggedRecord& logged = log.records[i];
  if (logged.outcome != RecordOutcome::stored) return 0;
  const SpeciesRecord* record = logged.decoded
                                    ? logged.decoded.get()
                                    : database.species.lookup(logged.name);
  if (record == nullptr) return 0;
  const std::vector<std::size_t> rangeLines =
      rangeLinesOf(logged, log.newForm());
  checkFit(*record, {logged.firstLine(), rangeLines}, options, findings);
  return record->ranges.size();
}

// Erases from findings, past its first from, those that cannot decide
// Varnel's outcome (mayDecideOutcome); returns how many. For a file read in
// the wrong form, whose other findings are only counted.
std::size_t dropUnlessOutcome(std::vector<Finding>& findings,
                              std::size_t from) {
  const auto kept =
      std::stable_partition(findings.begin() + static_cast<std::ptrdiff_t>(from),
                            findings.end(), mayDecideOutcome);
  const auto dropped = static_cast<std::size_t>(findings.end() - kept);
  findings.erase(kept, findings.end());
  return dropped;
}

// The records a worker checks at a time.
constexpr std::size_t fitChunk = 256;

// The findings of every checked record, in record order: those on its
// fields, then those on its fit. The fits are checked on pool's workers, a
// chunk of records each, when there are enough of them, while the calling
// thread runs meanwhile(), which must not touch the records' findings.
// Returns the ranges of the fits checked. With outcomeOnly (a file read
// in the wrong form) only the findings that may decide Varnel's outcome are
// kept, and the others counted in dropped, so that they are never held all
// at once.
//
// The findings on the fields stay with the log until the workers are done
// and are then moved on the calling thread, which made them: moved and
// given back on the workers, their memory went back to the calling
// thread's heap from seven threads at once, which waited on its lock (the
// fits of the 200,000-species new form with the default threads took 85
// ms, and 40 ms so; figures in bench/README.md).
template <typename Meanwhile>
std::size_t checkRecords(const ThermoDatabase& database, ReadLog& log,
                         std::size_t keptRecords, const CheckOptions& options,
                         WorkerPool& pool, bool outcomeOnly,
                         std::vector<Finding>& findings, std::size_t& dropped,
                         Meanwhile&& meanwhile) {
  const std::size_t count = log.records.size();
  const bool commonBoundUnread = options.form == FileForm::oldForm &&
                                 options.commonTemperature.has_value();
  std::size_t ranges = 0;
  if (pool.workers() == 0 || count < 2 * fitChunk) {
    for (std::size_t i = 0; i < count; ++i) {
      if (!isChecked(log, i, keptRecords)) continue;
      const std::size_t before = findings.size();
      takeRecordFindings(log, i, commonBoundUnread, findings);
      ranges += checkRecordFit(database, log, i, options, findings);
      if (outcomeOnly) dropped += dropUnlessOutcome(findings, before);
    }
    meanwhile();
    return ranges;
  }
  // The first read of the database makes its order; later reads may run
  // side by side.
  database.species.size();
  // The fits' findings of each chunk, and how many of them each record has.
  std::vector<std::vector<Finding>> parts((count + fitChunk - 1) / fitChunk);
  std::vector<std::uint32_t> fitFindings(count, 0);
  std::vector<std::size_t> partRanges(parts.size(), 0);
  std::vector<std::size_t> partDropped(parts.size(), 0);
  pool.start(parts.size(), [&](std::size_t part) {
    const std::size_t end = std::min(count, (part + 1) * fitChunk);
    for (std::size_t i = part * fitChunk; i < end; ++i) {
      if (!isChecked(log, i, keptRecords)) continue;
      const std::size_t before = parts[part].size();
      partRanges[part] +=
          checkRecordFit(database, log, i, options, parts[part]);
      if (outcomeOnly) {
        partDropped[part] += dropUnlessOutcome(parts[part], before);
      }
      fitFindings[i] = static_cast<std::uint32_t>(parts[part].size() - before);
    }
  });
  try {
    meanwhile();
  } catch (...) {
    // The workers still use what this frame holds.
    pool.wait();
    throw;
  }
  const RunStatus status = pool.wait();
  if (status == RunStatus::outOfMemory) throw std::bad_alloc();
  if (status == RunStatus::failed) {
    throw std::runtime_error("a fit's check failed");
  }
  // Room made once, for the findings that come after these too (a few
  // notes, a warning per file-level cause), so that the findings are not
  // held twice while they grow.
  constexpr std::size_t laterFindings = 64;
  if (!outcomeOnly) {
    std::size_t total = findings.size() + laterFindings;
    for (const std::vector<Finding>& part : parts) total += part.size();
    for (std::size_t i = 0; i < count; ++i) {
      if (isChecked(log, i, keptRecords)) {
        total += log.records[i].findings.size();
      }
    }
    findings.reserve(total);
  }
  for (std::size_t part = 0; part < parts.size(); ++part) {
    auto fit = std::make_move_iterator(parts[part].begin());
    const std::size_t end = std::min(count, (part + 1) * fitChunk);
    for (std::size_t i = part * fitChunk; i < end; ++i) {
      if (!isChecked(log, i, keptRecords)) continue;
      const std::size_t before = findings.size();
      takeRecordFindings(log, i, commonBoundUnread, findings);
      if (outcomeOnly) dropped += dropUnlessOutcome(findings, before);
      findings.insert(findings.end(), fit, fit + fitFindings[i]);
      fit += fitFindings[i];
    }
    std::vector<Finding>().swap(parts[part]);
  }
  for (const std::size_t part : partRanges) ranges += part;
  for (const std::size_t part : partDropped) dropped += part;
  return ranges;
}

// The check, step by step: read the file as Varnel does with the log
// listening; say where Varnel stops and go on past it; the findings on
// every record and fit; where the report stops; then either the wrong-form
// verdict or the notes.
void checkText(const FileText& raw, const CheckOptions& options,
               unsigned jobs, CheckReport& report) {
  report.form = formName(options.form);
  report.findings.clear();
  std::vector<Finding>& findings = report.findings;

  WorkerPool pool(jobs);
  ThermoDatabase database;
  ReadLog log(options.form, raw);
  log.compareDuplicatesWith(database);
  // With few cores the calling thread inspects each record as it is read.
  if (inspectionOnWorkersPays(jobs, usableCores())) {
    log.useWorkers(pool);
  }
  ReadOptions fields;
  fields.commonTemperature = options.commonTemperature;
  const StatusCode loaded =
      readAsVarnel(raw, options.form, jobs, fields, database, log);
  // The handlers of checkFile and checkStream say so.
  if (loaded == StatusCode::outOfMemory) throw std::bad_alloc();
  // A failed load leaves Varnel nothing to report.
  report.speciesCount = loaded == StatusCode::ok ? database.speciesCount() : 0;

  reportEarlyStop(loaded, log, raw, findings);
  const std::size_t keptRecords =
      goOnPastTheStop(loaded, raw, database, fields, log, findings);
  findings.insert(findings.end(),
                  std::make_move_iterator(log.fileFindings.begin()),
                  std::make_move_iterator(log.fileFindings.end()));
  std::vector<Finding>().swap(log.fileFindings);
  // What the workers freed, while reading and checking, is given back.
  trimHeaps();
  // Whether the file is in the other form is known from the read: if so,
  // the findings on its records as read are only counted.
  const std::optional<OtherFormReading> otherForm =
      wrongFormReading(raw, log, loaded, jobs);
  // Where Varnel's report stops is found while the workers check the fits:
  // it reads the database alone.
  ReportEnd reportEnd;
  std::size_t dropped = 0;
  const std::size_t ranges = checkRecords(
      database, log, keptRecords, options, pool, otherForm.has_value(),
      findings, dropped, [&] {
        if (loaded == StatusCode::ok) reportEnd = reportEndOf(database);
      });
  trimHeaps();
  if (loaded == StatusCode::ok)
    reportStop(reportEnd, log, keptRecords, findings);
  if (otherForm) {
    reportWrongForm(log, *otherForm, dropped, findings);
  } else {
    addNotes(database, log, raw, keptRecords, ranges, findings);
  }
  if (raw.cutLines() > 0) {
    Finding finding = makeFinding(
        FindingCode::longLine, raw.firstCutLine(),
        "this line is longer than " +
            std::to_string(FileText::lineHoldLimit) + " bytes (" +
            counted(raw.cutLines(), "line") +
            " in all): the checker reads the first " +
            std::to_string(FileText::lineHoldLimit) +
            " bytes of each such line");
    finding.values = {{"lineCount", static_cast<double>(raw.cutLines())}};
    findings.push_back(std::move(finding));
  }
  const std::vector<std::size_t> grouped = groupFileLevelCauses(findings);
  putInReportOrder(findings, grouped);
}

// The system's reason for an error number, for a message: "no such file",
// "it is a directory", or the system's own words in lower case ("permission
// denied").
std::string systemReason(int systemError) {
  if (systemError == ENOENT) return "no such file";
  if (systemError == EISDIR) return "it is a directory";
  std::string text = std::generic_category().message(systemError);
  if (!text.empty() && text[0] >= 'A' && text[0] <= 'Z') {
    text[0] = static_cast<char>(text[0] - 'A' + 'a');
  }
  return text;
}

void outOfMemory(CheckReport& report) {
  report.findings.clear();
  report.findings.push_back(makeFinding(
      FindingCode::outOfMemory, 0, "memory ran out while checking the file"));
}

}  // namespace

std::size_t CheckReport::errors() const {
  return static_cast<std::size_t>(std::count_if(
      findings.begin(), findings.end(),
      [](const Finding& f) { return f.severity() == Severity::error; }));
}

std::size_t CheckReport::warnings() const {
  return static_cast<std::size_t>(std::count_if(
      findings.begin(), findings.end(),
      [](const Finding& f) { return f.severity() == Severity::warning; }));
}

int checkFile(const std::string& path, const CheckOptions& options,
              CheckReport& report, UncheckedFile& unchecked,
              const RunOptions& run) {
  const unsigned jobs = run.jobs != 0 ? run.jobs : defaultCheckJobs();
  unchecked = {};
  try {
    report.findings.clear();
    report.speciesCount = 0;
    report.form = formName(options.form);
    std::ifstream file;
    unchecked.status = openInputFile(path, file, unchecked.systemError);
    if (unchecked.status == StatusCode::ok) {
      FileText raw;
      std::error_code sizeError;
      const std::uintmax_t size = std::filesystem::file_size(path, sizeError);
      const std::size_t sizeHint =
          sizeError || size > SIZE_MAX ? 0 : static_cast<std::size_t>(size);
      if ((run.mapFile && raw.mapFile(path, jobs) == 0) ||
          raw.readAll(file, sizeHint) == 0) {
        checkText(raw, options, jobs, report);
        return 0;
      }
      unchecked.status = StatusCode::cannotOpen;
      unchecked.systemError = errno;
      unchecked.message = "it cannot be read";
      if (unchecked.systemError == 0) return -1;
    }
    unchecked.message = systemReason(unchecked.systemError);
    return -1;
  } catch (const std::bad_alloc&) {
    report.findings.clear();
    unchecked.status = StatusCode::outOfMemory;
    unchecked.message = "memory ran out while checking it";
    return -1;
  } catch (const std::exception&) {
    report.findings.clear();
    unchecked.status = StatusCode::cannotOpen;
    unchecked.message = "it cannot be checked";
    return -1;
  }
}

int checkStream(std::istream& input, const CheckOptions& options,
                CheckReport& report, const RunOptions& run) {
  try {
    report.findings.clear();
    report.speciesCount = 0;
    FileText raw;
    raw.readAll(input);
    checkText(raw, options, run.jobs != 0 ? run.jobs : defaultCheckJobs(),
              report);
    return 0;
  } catch (const std::bad_alloc&) {
    outOfMemory(report);
    return -1;
  } catch (const std::exception&) {
    report.findings.clear();
    report.findings.push_back(
        makeFinding(FindingCode::notChecked, 0, "the file cannot be checked"));
    return -1;
  }
}

}  // namespace varnel
