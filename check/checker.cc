#include "check/checker.h"

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <fstream>
#include <new>
#include <optional>
#include <string_view>
#include <system_error>

#include "check/event_findings.h"
#include "check/fit_checks.h"
#include "check/form_guess.h"
#include "check/message_text.h"
#include "check/own_framing.h"
#include "check/raw_text.h"
#include "check/read_log.h"
#include "readers/new_form_reader.h"
#include "readers/input_file.h"
#include "readers/new_form_layout.h"
#include "readers/new_form_record.h"
#include "readers/old_form_layout.h"
#include "readers/old_form_reader.h"
#include "report/list_report.h"
#include "text/line_helpers.h"
#include "thermo/thermo_database.h"

namespace varnel {

namespace {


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
void reportEarlyStop(LoadStatus loaded, const ReadLog& log,
                     const RawText& raw, std::vector<Finding>& findings) {
  if (loaded == LoadStatus::noThermoLine) {
    findings.push_back(
        noThermoLineFinding(raw.bytes().empty(), indentedHeaderLine(raw)));
  } else if (loaded == LoadStatus::noBoundsLine) {
    findings.push_back(noBoundsLineFinding(log.stopLine));
  }
}

// Marks the species at which Varnel's report stops, after how many rows.
void reportStop(const ThermoDatabase& database, const ReadLog& log,
                std::size_t keptRecords, std::vector<Finding>& findings) {
  // Varnel's own report writer says where it stops; its text is not kept.
  std::ostream discarded(nullptr);
  ReportEnd end;
  writeListReport(discarded, database, &end);
  if (!end.stopped) return;
  const std::size_t rows = end.rows;
  const std::optional<std::string_view> stopper = end.stoppedAt;
  const std::string stops = "Varnel's report stops here with \"calculation "
                            "error.\" after " +
                            counted(rows, "row");
  for (Finding& finding : findings) {
    if (finding.code == FindingCode::no298Range && finding.species == *stopper) {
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
  Finding finding = makeFinding(FindingCode::no298Range, line,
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
  if (finding.code != FindingCode::termCount) return false;
  for (const auto& [key, value] : finding.values) {
    if (key == "termCount") return value > maxTermCount;
  }
  return false;
}

// The findings that still count when the file is read in the wrong form:
// what decides whether Varnel reads it and where its report stops.
bool decidesOutcome(const Finding& finding) {
  return finding.code == FindingCode::noThermoLine ||
         finding.code == FindingCode::noBoundsLine ||
         finding.code == FindingCode::truncatedRecord || isFatalTermCount(finding) ||
         (finding.code == FindingCode::no298Range &&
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
    findings.push_back(makeFinding(FindingCode::summary, log.headerLine,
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
    Finding finding = makeFinding(FindingCode::defaultBounds, log.boundsLine,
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
      findings.push_back(makeFinding(FindingCode::afterEnd, log.endLine,
          "Varnel stops reading at this END line: the " +
              counted(after, "line") + " after it are not read"));
    }
  }
}

// Varnel's own reading of the file, with the log listening.
LoadStatus readAsVarnel(const RawText& raw, FileForm form,
                        ThermoDatabase& database,
                 ReadLog& log) {
  ViewBuffer buffer(raw.bytes());
  std::istream input(&buffer);
  return form == FileForm::newForm ? readNewFormStream(database, input, &log)
                 : readOldFormStream(database, input, &log);
}

// Says where Varnel stops or loses step and frames the rest of the file the
// checker's own way. Returns how many of the logged records Varnel read in
// step; those after them that the checker framed are marked as its own.
std::size_t goOnPastTheStop(LoadStatus loaded, const RawText& raw,
                            const ThermoDatabase& database,
                            ReadLog& log, std::vector<Finding>& findings) {
  const std::size_t varnelRecords = log.records.size();
  std::size_t keptRecords = varnelRecords;
  std::size_t resumeLine = 0;
  if (log.slip.line != 0) {
    keptRecords = log.slip.recordIndex;
    resumeLine = log.records[keptRecords].firstLine();
  } else if (loaded == LoadStatus::tooManyTerms) {
    resumeLine = log.stopLine + 1;
  }

  if (loaded == LoadStatus::endsInsideRecord) {
    findings.push_back(truncatedRecordFinding(
        log.stopRecordLine, log.stopLinesRead, log.stopLinesNeeded,
        log.slip.line, log.slip.message));
  } else if (log.slip.line != 0) {
    findings.push_back(makeFinding(FindingCode::misframedRecord, log.slip.line,
        log.slip.message + "; Varnel reads the records after it out of step"));
  }
  if (loaded == LoadStatus::tooManyTerms && varnelRecords > keptRecords) {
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
  findings.push_back(makeFinding(FindingCode::ownFraming, resumeLine,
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
bool reportWrongForm(const RawText& raw, const ReadLog& log, LoadStatus loaded,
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
  Finding finding = makeFinding(FindingCode::wrongForm, log.headerLine,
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
    findings.push_back(makeFinding(FindingCode::leftOut, log.headerLine,
        counted(left, "finding") +
            " on the records as read in this form are left out"));
  }
  return true;
}

// Line order, stable, the notes last in the order they were made.
void sortFindings(std::vector<Finding>& findings) {
  std::stable_sort(findings.begin(), findings.end(),
                   [](const Finding& a, const Finding& b) {
                     const bool aNote = a.severity() == Severity::note;
                     const bool bNote = b.severity() == Severity::note;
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
  const LoadStatus loaded = readAsVarnel(raw, options.form, database, log);
  // The handlers of checkFile and checkStream say so.
  if (loaded == LoadStatus::outOfMemory) throw std::bad_alloc();
  // A failed load leaves Varnel nothing to report.
  report.speciesCount =
      loaded == LoadStatus::ok ? database.speciesCount() : 0;

  reportEarlyStop(loaded, log, raw, findings);
  const std::size_t keptRecords =
      goOnPastTheStop(loaded, raw, database, log, findings);
  findings.insert(findings.end(), log.fileFindings.begin(),
                  log.fileFindings.end());
  checkRecords(database, log, keptRecords, options, findings);
  if (loaded == LoadStatus::ok) reportStop(database, log, keptRecords, findings);
  if (!reportWrongForm(raw, log, loaded, findings)) {
    addNotes(database, log, raw, keptRecords, findings);
  }
  sortFindings(findings);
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
  report.findings.push_back(
      makeFinding(FindingCode::outOfMemory, 0,
                "memory ran out while checking the file"));
}

}  // namespace

std::size_t CheckReport::errors() const {
  return static_cast<std::size_t>(
      std::count_if(findings.begin(), findings.end(), [](const Finding& f) {
        return f.severity() == Severity::error;
      }));
}

std::size_t CheckReport::warnings() const {
  return static_cast<std::size_t>(
      std::count_if(findings.begin(), findings.end(), [](const Finding& f) {
        return f.severity() == Severity::warning;
      }));
}

int checkFile(const std::string& path, const CheckOptions& options,
              CheckReport& report, UncheckedFile& unchecked) {
  unchecked = {};
  try {
    report.findings.clear();
    report.speciesCount = 0;
    report.form = formName(options.form);
    std::ifstream file;
    unchecked.status = openInputFile(path, file, unchecked.systemError);
    if (unchecked.status == LoadStatus::ok) {
      RawText raw;
      if (raw.readAll(file) == 0) {
        checkText(raw, options, report);
        return 0;
      }
      unchecked.status = LoadStatus::cannotOpen;
      unchecked.systemError = errno;
      unchecked.message = "it cannot be read";
      if (unchecked.systemError == 0) return -1;
    }
    unchecked.message = systemReason(unchecked.systemError);
    return -1;
  } catch (const std::bad_alloc&) {
    report.findings.clear();
    unchecked.status = LoadStatus::outOfMemory;
    unchecked.message = "memory ran out while checking it";
    return -1;
  } catch (const std::exception&) {
    report.findings.clear();
    unchecked.status = LoadStatus::cannotOpen;
    unchecked.message = "it cannot be checked";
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
    report.findings.push_back(makeFinding(FindingCode::notChecked, 0,
                                        "the file cannot be checked"));
    return -1;
  }
}

}  // namespace varnel
