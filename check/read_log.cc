#include "check/read_log.h"

#include <utility>

#include "check/line_shape.h"
#include "check/message_text.h"
#include "readers/new_form_record.h"
#include "readers/old_form_record.h"
#include "text/line_helpers.h"
#include "text/number_inspection.h"

namespace varnel {

namespace {

// The electron is written as an element E in ionic species; the report has
// no slot for charge, so leaving it out is no loss.
constexpr std::string_view electronSymbol = "E";

Finding baseFinding(const ReaderDiagnostic& diagnostic, Severity severity,
                    const char* code) {
  Finding finding;
  finding.line = diagnostic.line;
  finding.column = diagnostic.column;
  finding.severity = severity;
  finding.code = code;
  finding.species = std::string(diagnostic.species);
  return finding;
}

std::string ordinalLine(std::size_t index) {
  return "line " + std::to_string(index + 1);
}

}  // namespace

ReadLog::ReadLog(FileForm form, const RawText& raw)
    : form_(form), newForm_(form == FileForm::newForm), raw_(raw) {}

void ReadLog::startOwnFraming(std::size_t keptRecords) {
  ownFraming_ = true;
  firstLineOf_.clear();
  for (std::size_t i = 0; i < keptRecords && i < records.size(); ++i) {
    if (records[i].outcome == RecordOutcome::stored) {
      firstLineOf_.try_emplace(records[i].name, records[i].firstLine());
    }
  }
}

std::string ReadLog::fieldName(const ReaderDiagnostic& d) const {
  std::string name;
  if (d.what == "coefficient") {
    name = 'a';
  } else if (d.what == "exponent") {
    name = 'e';
  } else {
    name = d.what;
    if (d.index > 0) name += ' ';
  }
  if (d.index > 0) name += std::to_string(d.index);
  if (d.interval == 0) return name;
  if (!newForm_) {
    // Of the old form's fields only the coefficients belong to an interval.
    if (d.what == "coefficient") {
      name += d.interval == 1 ? " of the lower interval"
                              : " of the upper interval";
    }
    return name;
  }
  name += " of interval ";
  name += std::to_string(d.interval);
  return name;
}

Finding ReadLog::findingOf(const ReaderDiagnostic& d) const {
  switch (d.event) {
    case ReaderEvent::repairedNumber: {
      Finding finding = baseFinding(d, Severity::warning, "repaired-number");
      const std::string field =
          fieldName(d) + " " + quotedText(trimBlanks(d.text));
      if (d.issue == NumberIssue::letterlessExponent) {
        finding.message = field +
                          " has an exponent without a letter: read as " +
                          numberText(d.value);
      } else {
        finding.message = field + " has blanks inside: read as " +
                          quotedText(trimBlanks(d.read)) + ", " +
                          numberText(d.value);
      }
      finding.values = {{"value", d.value}};
      finding.texts = {{"field", std::string(d.text)},
                       {"read", std::string(d.read)}};
      return finding;
    }
    case ReaderEvent::unreadableNumber: {
      Finding finding =
          baseFinding(d, Severity::warning, "unreadable-number");
      const std::string field =
          fieldName(d) + " " + quotedText(trimBlanks(d.text));
      const NumberInspection found = inspectNumber(d.read);
      if (d.issue == NumberIssue::noNumber) {
        finding.message = field + " holds no number: read as 0";
      } else if (d.issue == NumberIssue::outOfRange) {
        finding.message = field +
                          " is beyond the range of a double: read as " +
                          numberText(d.value);
      } else {
        const std::string_view unread =
            trimBlanks(d.read.substr(std::min(found.offset, d.read.size())));
        finding.message = field + " is read as " + numberText(d.value) +
                          ": " + quotedText(unread) + " is not read";
      }
      finding.values = {{"value", d.value}};
      finding.texts = {{"field", std::string(d.text)}};
      return finding;
    }
    case ReaderEvent::shortLine: {
      Finding finding = baseFinding(d, Severity::warning, "short-line");
      const std::string where =
          newForm_ && d.interval > 0
              ? " of interval " + std::to_string(d.interval)
              : std::string();
      finding.message = "the line ends after column " +
                        std::to_string(d.text.size()) + ", inside or before " +
                        std::string(d.what) + where +
                        ": the missing part reads as blank";
      finding.values = {{"length", static_cast<double>(d.text.size())}};
      finding.texts = {{"fields", std::string(d.what)}};
      return finding;
    }
    case ReaderEvent::unknownElement: {
      Finding finding =
          baseFinding(d, Severity::warning, "element-not-shown");
      finding.message = "element " + quotedText(d.text) +
                        " is not in Varnel's element table: the report "
                        "leaves it out";
      finding.texts = {{"element", std::string(d.text)}};
      return finding;
    }
    case ReaderEvent::oddAtomCount: {
      Finding finding = baseFinding(d, Severity::warning, "odd-atom-count");
      const std::string element(d.text);
      const std::string stored =
          d.value > 0 ? "Varnel stores " + numberText(d.value)
                      : "Varnel leaves " + element + " out";
      if (trimBlanks(d.read).empty()) {
        finding.message = element + " has no atom count: " + stored;
      } else {
        const NumberIssue issue = inspectNumber(d.read).issue;
        const bool number = issue == NumberIssue::none;
        const std::string why =
            !number                ? " is not a number"
            : d.read.front() == '-' ? " is negative"
                                    : " is not a whole number";
        finding.message = "atom count " + quotedText(d.read) + " of " +
                          element + why + ": " + stored;
      }
      finding.values = {{"stored", d.value}};
      finding.texts = {{"element", element}, {"count", std::string(d.read)}};
      return finding;
    }
    case ReaderEvent::badTermCount: {
      Finding finding = baseFinding(d, Severity::error, "term-count");
      if (d.value > maxTermCount) {
        finding.message = "term count " + numberText(d.value) +
                          " in interval " + std::to_string(d.interval) +
                          ": a range holds at most 8 terms, so Varnel fails "
                          "to read the file";
      } else {
        finding.message = fieldName(d) + " " + quotedText(d.text) +
                          " is not a count of 1 to 8: the range has no "
                          "terms and its Cp is 0";
      }
      finding.values = {{"termCount", d.value}};
      finding.texts = {{"field", std::string(d.text)}};
      return finding;
    }
    default:
      return baseFinding(d, Severity::note, "reader");
  }
}

void ReadLog::report(const ReaderDiagnostic& d) {
  switch (d.event) {
    case ReaderEvent::headerLine:
      headerLine = d.line;
      return;
    case ReaderEvent::boundsLine:
      boundsLine = d.line;
      checkTab(d.line, {}, fileFindings);
      return;
    case ReaderEvent::noHeaderLine:
      stop = ReadStop::noHeaderLine;
      stopLine = d.line;
      return;
    case ReaderEvent::noBoundsLine:
      stop = ReadStop::noBoundsLine;
      stopLine = d.line;
      return;
    case ReaderEvent::endLine:
      endLine = d.line;
      return;
    case ReaderEvent::recordEndsEarly:
      stop = ReadStop::endsInRecord;
      stopLine = d.line;
      stopRecordLine = d.recordLine;
      stopLinesRead = d.count;
      stopLinesNeeded = d.needed;
      return;
    case ReaderEvent::unknownElement:
      if (d.text == electronSymbol) return;
      break;
    default:
      break;
  }
  Finding finding = findingOf(d);
  (d.recordLine != 0 ? pending_ : fileFindings).push_back(std::move(finding));
}

void ReadLog::checkTab(std::size_t line, std::string_view species,
                       std::vector<Finding>& findings) const {
  const std::size_t column = shiftingTabColumn(raw_.line(line));
  if (column == 0) return;
  Finding finding;
  finding.species = std::string(species);
  finding.line = line;
  finding.column = column;
  finding.severity = Severity::warning;
  finding.code = "tab";
  finding.message =
      "a tab in column " + std::to_string(column) +
      " is dropped as the line is read: everything after it is read one "
      "column further left";
  findings.push_back(std::move(finding));
}

void ReadLog::recordRead(const FramedRecord& framed) {
  LoggedRecord logged;
  logged.lineNumbers.assign(framed.lineNumbers.begin(),
                            framed.lineNumbers.end());
  logged.name = framed.record.name;
  logged.outcome = framed.outcome;
  logged.ownFraming = ownFraming_;
  logged.findings = std::move(pending_);
  pending_.clear();
  const std::size_t first = logged.firstLine();

  if (framed.outcome == RecordOutcome::unnamed) {
    Finding finding;
    finding.line = first;
    finding.severity = Severity::warning;
    finding.code = "empty-name";
    finding.message =
        newForm_ ? "the record's name (columns 1-15) is blank: Varnel "
                   "skips the record"
                 : "the record's name (column 1 on) is blank: Varnel skips "
                   "the record";
    logged.findings.push_back(std::move(finding));
  } else {
    for (const std::size_t line : logged.lineNumbers) {
      checkTab(line, logged.name, logged.findings);
    }
    if (framed.outcome == RecordOutcome::rejected) {
      // Varnel stops here; the record is stored under no name.
    } else if (const auto [known, isNew] =
                   firstLineOf_.try_emplace(logged.name, first);
               !isNew) {
      Finding finding;
      finding.line = first;
      finding.severity = Severity::warning;
      finding.code = "duplicate";
      finding.species = logged.name;
      finding.message = "a record of " + logged.name + " at line " +
                        std::to_string(known->second) +
                        " comes first: Varnel keeps that one and drops this";
      finding.values = {{"keptLine", static_cast<double>(known->second)}};
      logged.findings.push_back(std::move(finding));
      logged.outcome = RecordOutcome::duplicate;
    } else {
      logged.outcome = RecordOutcome::stored;
    }
  }

  if (framed.outcome == RecordOutcome::rejected && !ownFraming_) {
    stop = ReadStop::recordRejected;
    stopLine = logged.lineNumbers.empty() ? 0 : logged.lineNumbers.back();
    stopRecordLine = first;
  }
  if (ownFraming_) {
    logged.decoded = std::make_unique<SpeciesRecord>(framed.record);
  } else {
    if (framed.outcome != RecordOutcome::unnamed) {
      ++namedRecords;
      for (const Finding& finding : logged.findings) {
        if (finding.code == "unreadable-number") {
          ++recordsWithUnreadableNumbers;
          break;
        }
      }
    }
    if (slip.line == 0) watchFraming(framed, records.size());
  }
  records.push_back(std::move(logged));
}

void ReadLog::watchFraming(const FramedRecord& framed, std::size_t index) {
  const std::size_t first =
      framed.lineNumbers.empty() ? 0 : framed.lineNumbers.front();
  if (!newForm_) {
    if (index == 0) {
      markersInUse_ =
          !framed.lines.empty() && oldFormLineMarker(framed.lines[0]) == 1;
    }
    if (!markersInUse_) return;
    for (std::size_t i = 0; i < framed.lines.size(); ++i) {
      const int marker = oldFormLineMarker(framed.lines[i]);
      const int expected = static_cast<int>(i) + 1;
      if (marker == 0 || marker == expected) continue;
      slip.line = framed.lineNumbers[i];
      slip.recordIndex = index;
      slip.message =
          "line " + std::to_string(slip.line) + " is numbered " +
          std::to_string(marker) + " in column 80 but is read as " +
          ordinalLine(i) + " of the record at line " + std::to_string(first) +
          (marker == 1        ? ": that record lacks a line"
           : marker < expected ? ": that record has a line too many"
                               : ": a line is missing before it");
      return;
    }
    return;
  }

  // New form: the name line must not be an interval's temperature line, and
  // each interval the count places must begin with one.
  if (!framed.lines.empty() && looksLikeIntervalLine(framed.lines[0])) {
    slip.line = first;
    slip.recordIndex = index > 0 ? index - 1 : 0;
    const std::size_t previous =
        index > 0 ? records[index - 1].firstLine() : first;
    slip.message = "line " + std::to_string(first) +
                   " is a temperature line but is read as the name line of "
                   "a record: the record at line " +
                   std::to_string(previous) +
                   " has more intervals than its count says";
    return;
  }
  for (std::size_t i = newFormHeadLines; i < framed.lines.size();
       i += newFormLinesPerInterval) {
    if (looksLikeIntervalLine(framed.lines[i])) continue;
    slip.line = framed.lineNumbers[i];
    slip.recordIndex = index;
    const std::size_t interval = (i - newFormHeadLines) /
                                     newFormLinesPerInterval +
                                 1;
    slip.message = "line " + std::to_string(slip.line) +
                   " is read as the temperature line of interval " +
                   std::to_string(interval) + " of the record at line " +
                   std::to_string(first) +
                   " but is none: that record has fewer intervals than "
                   "its count says";
    return;
  }
}

}  // namespace varnel
