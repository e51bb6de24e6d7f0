#include "check/checker.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <new>
#include <optional>
#include <string_view>
#include <system_error>

#include "check/fit_checks.h"
#include "check/form_guess.h"
#include "check/message_text.h"
#include "check/own_framing.h"
#include "check/raw_text.h"
#include "check/read_log.h"
#include "readers/new_form_reader.h"
#include "readers/new_form_layout.h"
#include "readers/new_form_record.h"
#include "readers/old_form_layout.h"
#include "readers/old_form_reader.h"
#include "text/line_helpers.h"
#include "thermo/thermo_database.h"

namespace varnel {

namespace {

Finding findingAt(std::size_t line, Severity severity, const char* code,
                  std::string message) {
  Finding finding;
  finding.line = line;
  finding.severity = severity;
  finding.code = code;
  finding.message = std::move(message);
  return finding;
}

const char* formOption(FileForm form) {
  return form == FileForm::newForm ? "-new" : "-old";
}

const char* formName(FileForm form) {
  return form == FileForm::newForm ? "new" : "old";
}

FileForm otherForm(FileForm form) {
  return form == FileForm::newForm ? FileForm::oldForm : FileForm::newForm;
}

// The first line that would be a THERMO line but for the blanks before it.
std::size_t indentedHeaderLine(const RawText& raw) {
  for (std::size_t n = 1; n <= raw.lineCount(); ++n) {
    const std::string_view line = raw.line(n);
    const std::string_view trimmed = trimBlanks(line);
    if (trimmed.size() != line.size() && startsWithWord(trimmed, headerWord)) {
      return n;
    }
  }
  return 0;
}

// Significant lines after the given line.
std::size_t significantLinesAfter(const RawText& raw, std::size_t line) {
  ViewBuffer buffer(raw.bytes());
  std::istream input(&buffer);
  LineSource source(input);
  std::string text;
  std::size_t count = 0;
  while (readDataLine(source, text) == 0) {
    if (source.linesRead() > line) ++count;
  }
  return count;
}

// The lines that hold each range's bounds: line 1 of an old-form record,
// the temperature line of each new-form interval.
std::vector<std::size_t> rangeLinesOf(const LoggedRecord& logged,
                                      bool newForm) {
  std::vector<std::size_t> lines;
  if (!newForm) {
    lines.assign(2, logged.firstLine());
    return lines;
  }
  for (std::size_t i = newFormHeadLines; i < logged.lineNumbers.size();
       i += newFormLinesPerInterval) {
    lines.push_back(logged.lineNumbers[i]);
  }
  return lines;
}

// What stops Varnel before it reads the records: the first two errors.
void reportEarlyStop(const ReadLog& log, const RawText& raw,
                     std::vector<Finding>& findings) {
  if (log.stop == ReadStop::noHeaderLine) {
    std::string message =
        raw.bytes().empty()
            ? "the file is empty: there is no THERMO line, so Varnel fails "
              "to read it"
            : "no line begins with THERMO, so Varnel fails to read the file";
    if (const std::size_t indented = indentedHeaderLine(raw)) {
      message += " (line " + std::to_string(indented) +
                 " has THERMO after blanks, which does not count)";
    }
    findings.push_back(
        findingAt(0, Severity::error, "no-thermo-line", std::move(message)));
  } else if (log.stop == ReadStop::noBoundsLine) {
    findings.push_back(findingAt(
        log.stopLine, Severity::error, "no-bounds-line",
        "the file ends after its THERMO line, before the line of default "
        "temperatures, so Varnel fails to read it"));
  }
}

void reportEndInRecord(const ReadLog& log, std::vector<Finding>& findings) {
  const std::string lines = std::to_string(log.stopLinesRead) + " of its " +
                            std::to_string(log.stopLinesNeeded) + " lines";
  Finding finding;
  if (log.slip.line != 0) {
    finding = findingAt(
        log.slip.line, Severity::error, "truncated-record",
        log.slip.message +
            "; the records after it are read out of step until the file "
            "ends inside the one read from line " +
            std::to_string(log.stopRecordLine) + " (" + lines +
            "), so Varnel fails to read the file");
    finding.values.emplace_back("framingLine",
                                static_cast<double>(log.slip.line));
  } else {
    finding = findingAt(log.stopRecordLine, Severity::error,
                        "truncated-record",
                        "the file ends inside the record that starts here (" +
                            lines + "), so Varnel fails to read the file");
  }
  finding.values.emplace_back("recordLine",
                              static_cast<double>(log.stopRecordLine));
  finding.values.emplace_back("linesRead",
                              static_cast<double>(log.stopLinesRead));
  finding.values.emplace_back("linesNeeded",
                              static_cast<double>(log.stopLinesNeeded));
  findings.push_back(std::move(finding));
}

// Marks the species at which Varnel's report stops, after how many rows.
void reportStop(const ThermoDatabase& database, const ReadLog& log,
                std::size_t keptRecords, std::vector<Finding>& findings) {
  std::size_t rows = 0;
  // The walk hands out views of the stored names, which outlive it.
  std::optional<std::string_view> stopper;
  for (const auto& [name, record] : database.species) {
    if (coveringRange(record, referenceTemperature) == nullptr) {
      stopper = name;
      break;
    }
    ++rows;
  }
  if (!stopper) return;
  const std::string stops = "Varnel's report stops here with \"calculation "
                            "error.\" after " +
                            counted(rows, "row");
  for (Finding& finding : findings) {
    if (finding.code == "no-298-range" && finding.species == *stopper) {
      finding.message += ": " + stops;
      finding.values.emplace_back("rowsBeforeStop", static_cast<double>(rows));
      return;
    }
  }
  // The record Varnel stores under that name was read out of step.
  std::size_t line = 0;
  for (std::size_t i = keptRecords; i < log.records.size(); ++i) {
    const LoggedRecord& logged = log.records[i];
    if (!logged.ownFraming && logged.name == *stopper &&
        logged.outcome == RecordOutcome::stored) {
      line = logged.firstLine();
      break;
    }
  }
  Finding finding = findingAt(
      line, Severity::error, "no-298-range",
      "Varnel reads a record out of step here and stores it as " +
          quotedText(*stopper) +
          ", which no range covers at 298.15 K: " + stops);
  finding.species = *stopper;
  finding.values.emplace_back("rowsBeforeStop", static_cast<double>(rows));
  findings.push_back(std::move(finding));
}

bool hasValue(const Finding& finding, std::string_view name) {
  for (const auto& [key, value] : finding.values) {
    if (key == name) return true;
  }
  return false;
}

// A term count the reader cannot store: it ends the load.
bool isFatalTermCount(const Finding& finding) {
  if (finding.code != "term-count") return false;
  for (const auto& [key, value] : finding.values) {
    if (key == "termCount") return value > maxTermCount;
  }
  return false;
}

// The findings that still count when the file is read in the wrong form:
// what decides whether Varnel reads it and where its report stops.
bool decidesOutcome(const Finding& finding) {
  return finding.code == "no-thermo-line" ||
         finding.code == "no-bounds-line" ||
         finding.code == "truncated-record" || isFatalTermCount(finding) ||
         (finding.code == "no-298-range" &&
          hasValue(finding, "rowsBeforeStop"));
}

void addNotes(const ThermoDatabase& database, const ReadLog& log,
              const RawText& raw, std::size_t keptRecords,
              std::vector<Finding>& findings) {
  const bool newForm = log.newForm();
  std::size_t records = 0;
  std::size_t duplicates = 0;
  std::size_t unnamed = 0;
  std::size_t ranges = 0;
  std::size_t species = 0;
  for (std::size_t i = 0; i < log.records.size(); ++i) {
    const LoggedRecord& logged = log.records[i];
    if (i >= keptRecords && !logged.ownFraming) continue;
    ++records;
    if (logged.outcome == RecordOutcome::duplicate) ++duplicates;
    if (logged.outcome == RecordOutcome::unnamed) ++unnamed;
    if (logged.outcome != RecordOutcome::stored) continue;
    ++species;
    if (logged.decoded) {
      ranges += logged.decoded->ranges.size();
    } else if (const SpeciesRecord* record =
                   database.species.lookup(logged.name)) {
      ranges += record->ranges.size();
    }
  }
  if (log.headerLine != 0) {
    findings.push_back(findingAt(
        log.headerLine, Severity::note, "summary",
        counted(records, "record") + ": " + std::to_string(species) +
            " species, " +
            counted(duplicates, "duplicate") + ", " +
            std::to_string(unnamed) + " without a name; " +
            counted(ranges, "range")));
    findings.back().values = {
        {"recordCount", static_cast<double>(records)},
        {"speciesCount", static_cast<double>(species)},
        {"duplicateCount", static_cast<double>(duplicates)},
        {"unnamedCount", static_cast<double>(unnamed)},
        {"rangeCount", static_cast<double>(ranges)}};
  }
  if (log.boundsLine != 0) {
    const std::vector<double>& bounds = database.intervalBounds;
    const std::size_t shown = std::min<std::size_t>(
        bounds.size(),
        newForm ? newFormBoundsLine.count : oldFormBoundsLine.count);
    std::string text;
    for (std::size_t i = 0; i < shown; ++i) {
      if (i > 0) text += ", ";
      text += numberText(bounds[i]);
    }
    Finding finding = findingAt(
        log.boundsLine, Severity::note, "default-bounds",
        (newForm ? "default interval bounds " : "default bounds (low, "
                                                "common, high) ") +
            text + " K" +
            (database.headerNote.empty()
                 ? std::string()
                 : "; header note " + quotedText(database.headerNote)));
    for (std::size_t i = 0; i < shown; ++i) {
      finding.values.emplace_back("bound" + std::to_string(i + 1), bounds[i]);
    }
    findings.push_back(std::move(finding));
  }
  if (log.endLine != 0) {
    const std::size_t after = significantLinesAfter(raw, log.endLine);
    if (after > 0) {
      findings.push_back(findingAt(
          log.endLine, Severity::note, "after-end",
          "Varnel stops reading at this END line: the " +
              counted(after, "line") + " after it are not read"));
    }
  }
}

// Varnel's own reading of the file, with the log listening.
int readAsVarnel(const RawText& raw, FileForm form, ThermoDatabase& database,
                 ReadLog& log) {
  ViewBuffer buffer(raw.bytes());
  std::istream input(&buffer);
  return form == FileForm::newForm ? readNewFormStream(database, input, &log)
                 : readOldFormStream(database, input, &log);
}

// Says where Varnel stops or loses step and frames the rest of the file the
// checker's own way. Returns how many of the logged records Varnel read in
// step; those after them that the checker framed are marked as its own.
std::size_t goOnPastTheStop(const RawText& raw, const ThermoDatabase& database,
                            ReadLog& log, std::vector<Finding>& findings) {
  const std::size_t varnelRecords = log.records.size();
  std::size_t keptRecords = varnelRecords;
  std::size_t resumeLine = 0;
  if (log.slip.line != 0) {
    keptRecords = log.slip.recordIndex;
    resumeLine = log.records[keptRecords].firstLine();
  } else if (log.stop == ReadStop::recordRejected) {
    resumeLine = log.stopLine + 1;
  }

  if (log.stop == ReadStop::endsInRecord) {
    reportEndInRecord(log, findings);
  } else if (log.slip.line != 0) {
    findings.push_back(findingAt(
        log.slip.line, Severity::warning, "misframed-record",
        log.slip.message + "; Varnel reads the records after it out of step"));
  }
  if (log.stop == ReadStop::recordRejected && varnelRecords > keptRecords) {
    // Reading out of step, Varnel met a term count it cannot store.
    for (const Finding& finding : log.records[varnelRecords - 1].findings) {
      if (!isFatalTermCount(finding)) continue;
      findings.push_back(finding);
      findings.back().message =
          "Varnel, reading out of step, takes this line as a temperature "
          "line: " +
          finding.message;
    }
  }
  if (resumeLine == 0) return keptRecords;

  log.startOwnFraming(keptRecords);
  frameRest(raw, resumeLine, log.slip.line, database.intervalBounds, log);
  const std::string how = log.newForm() ? "by the shape of their lines"
                                        : "by the line numbers in column 80";
  findings.push_back(findingAt(
      resumeLine, Severity::note, "own-framing",
      (log.slip.line != 0
           ? std::string("from here on Varnel reads the records out of step")
           : std::string("Varnel fails to read the file at the record "
                         "before this line")) +
          "; the checker goes on, framing the records from here " + how));
  return keptRecords;
}

// The findings on the fields of every record checked, and on each stored
// species' fit.
void checkRecords(const ThermoDatabase& database, const ReadLog& log,
                  std::size_t keptRecords, const CheckOptions& options,
                  std::vector<Finding>& findings) {
  for (std::size_t i = 0; i < log.records.size(); ++i) {
    const LoggedRecord& logged = log.records[i];
    if (i >= keptRecords && !logged.ownFraming) continue;
    findings.insert(findings.end(), logged.findings.begin(),
                    logged.findings.end());
    if (logged.outcome != RecordOutcome::stored) continue;
    const SpeciesRecord* record = logged.decoded
                                      ? logged.decoded.get()
                                      : database.species.lookup(logged.name);
    if (record == nullptr) continue;
    const std::vector<std::size_t> rangeLines =
        rangeLinesOf(logged, log.newForm());
    checkFit(*record, {logged.firstLine(), rangeLines}, options, findings);
  }
}

// When the file reads as written in the other form and not in this one,
// says so and keeps only the findings that decide Varnel's outcome. Returns
// whether it did.
bool reportWrongForm(const RawText& raw, const ReadLog& log, int loaded,
                     std::vector<Finding>& findings) {
  const bool newForm = log.newForm();
  const OtherFormReading other = readAsOtherForm(raw, log.form());
  if (!looksLikeOtherForm(log, loaded, other)) return false;

  const std::size_t before = findings.size();
  std::erase_if(findings, [](const Finding& finding) {
    return !decidesOutcome(finding);
  });
  const std::size_t left = before - findings.size();
  const std::size_t otherWritten = other.records - other.unreadable;
  const std::size_t written =
      log.namedRecords - log.recordsWithUnreadableNumbers;
  Finding finding = findingAt(
      log.headerLine, Severity::warning, "wrong-form",
      std::string("the file looks like the ") +
          (newForm ? "old (7-coefficient)" : "new (9-coefficient)") +
          " form: read so, " + std::to_string(otherWritten) + " of " +
          counted(other.records, "record") + " read as written, against " +
          std::to_string(written) + " of " +
          std::to_string(log.namedRecords) + " as asked; check it with " +
          formOption(otherForm(log.form())));
  finding.values = {
      {"recordsOtherForm", static_cast<double>(other.records)},
      {"readAsWrittenOtherForm", static_cast<double>(otherWritten)},
      {"records", static_cast<double>(log.namedRecords)},
      {"readAsWritten", static_cast<double>(written)}};
  finding.texts = {{"suggestedOption", formOption(otherForm(log.form()))}};
  findings.push_back(std::move(finding));
  if (left > 0) {
    findings.push_back(findingAt(
        log.headerLine, Severity::note, "left-out",
        counted(left, "finding") +
            " on the records as read in this form are left out"));
  }
  return true;
}

// Line order, stable, the notes last in the order they were made.
void sortFindings(std::vector<Finding>& findings) {
  std::stable_sort(findings.begin(), findings.end(),
                   [](const Finding& a, const Finding& b) {
                     const bool aNote = a.severity == Severity::note;
                     const bool bNote = b.severity == Severity::note;
                     if (aNote != bNote) return bNote;
                     return !aNote && a.line < b.line;
                   });
}

void checkText(const RawText& raw, const CheckOptions& options,
               CheckReport& report) {
  report.form = formName(options.form);
  report.findings.clear();
  std::vector<Finding>& findings = report.findings;

  ThermoDatabase database;
  ReadLog log(options.form, raw);
  const int loaded = readAsVarnel(raw, options.form, database, log);
  // A failed load leaves Varnel nothing to report.
  report.speciesCount = loaded == 0 ? database.speciesCount() : 0;

  reportEarlyStop(log, raw, findings);
  const std::size_t keptRecords =
      goOnPastTheStop(raw, database, log, findings);
  findings.insert(findings.end(), log.fileFindings.begin(),
                  log.fileFindings.end());
  checkRecords(database, log, keptRecords, options, findings);
  if (loaded == 0) reportStop(database, log, keptRecords, findings);
  if (!reportWrongForm(raw, log, loaded, findings)) {
    addNotes(database, log, raw, keptRecords, findings);
  }
  sortFindings(findings);
}

void outOfMemory(CheckReport& report) {
  report.findings.clear();
  report.findings.push_back(
      findingAt(0, Severity::error, "out-of-memory",
                "memory ran out while checking the file"));
}

}  // namespace

const char* severityName(Severity severity) {
  switch (severity) {
    case Severity::error:
      return "error";
    case Severity::warning:
      return "warning";
    case Severity::note:
      return "note";
  }
  return "note";
}

std::size_t CheckReport::errors() const {
  return static_cast<std::size_t>(
      std::count_if(findings.begin(), findings.end(), [](const Finding& f) {
        return f.severity == Severity::error;
      }));
}

std::size_t CheckReport::warnings() const {
  return static_cast<std::size_t>(
      std::count_if(findings.begin(), findings.end(), [](const Finding& f) {
        return f.severity == Severity::warning;
      }));
}

int checkFile(const std::string& path, const CheckOptions& options,
              CheckReport& report, std::string& message) {
  try {
    report.findings.clear();
    report.speciesCount = 0;
    report.form = formName(options.form);
    std::error_code error;
    const std::filesystem::file_status status =
        std::filesystem::status(path, error);
    if (!std::filesystem::exists(status)) {
      message = "no such file";
      return -1;
    }
    if (std::filesystem::is_directory(status)) {
      message = "it is a directory";
      return -1;
    }
    std::ifstream file(path, std::ios::binary);
    if (!file.is_open()) {
      message = "it cannot be opened";
      return -1;
    }
    RawText raw;
    if (raw.readAll(file) != 0) {
      message = "it cannot be read";
      return -1;
    }
    checkText(raw, options, report);
    return 0;
  } catch (const std::bad_alloc&) {
    report.findings.clear();
    message = "memory ran out while checking it";
    return -1;
  } catch (const std::exception&) {
    report.findings.clear();
    message = "it cannot be checked";
    return -1;
  }
}

int checkStream(std::istream& input, const CheckOptions& options,
                CheckReport& report) {
  try {
    report.findings.clear();
    report.speciesCount = 0;
    RawText raw;
    raw.readAll(input);
    checkText(raw, options, report);
    return 0;
  } catch (const std::bad_alloc&) {
    outOfMemory(report);
    return -1;
  } catch (const std::exception&) {
    report.findings.clear();
    report.findings.push_back(findingAt(0, Severity::error, "not-checked",
                                        "the file cannot be checked"));
    return -1;
  }
}

}  // namespace varnel
