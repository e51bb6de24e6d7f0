/*
 * Turns what a finished read left in the log into findings that describe the file as a whole. A
 * line number of 0 in the log stands for a line that was not met, and the finding tied to it is
 * left out. Findings are only appended, and the file's text is looked at again just for what
 * follows the END line.
 */
#include "check/check_notes.h"

#include <algorithm>
#include <string>
#include <string_view>

#include "check/message_text.h"
#include "readers/new_form_layout.h"
#include "readers/old_form_layout.h"

namespace varnel {

namespace {

// Whether a physical line is significant as readDataLine takes it: with
// its control bytes dropped, it is not blank and does not start with '!'.
bool isSignificant(std::string_view line) {
  for (const char c : line) {
    // Where char is signed, a byte from 0x80 up would be negative and pass for a control byte
    // below 0x20.
    const unsigned char byte = static_cast<unsigned char>(c);
    if (byte < 0x20 || byte == 0x7F || c == ' ') continue;
    return c != '!';
  }
  return false;
}

// Significant lines after the given line; only those are looked at, so a
// file that ends at its END line costs nothing here.
std::size_t significantLinesAfter(const FileText& raw, std::size_t line) {
  std::size_t count = 0;
  raw.forEachLine(line + 1, [&count](std::size_t, std::string_view text) {
    if (isSignificant(text)) ++count;
    return true;
  });
  return count;
}

}  // namespace

void addNotes(const ThermoDatabase& database, const ReadLog& log,
              const FileText& raw, std::size_t keptRecords,
              std::size_t rangeCount, std::vector<Finding>& findings) {
  const bool newForm = log.newForm();
  std::size_t records = 0;
  std::size_t duplicates = 0;
  std::size_t identical = 0;  // of the duplicates
  std::size_t unnamed = 0;
  std::size_t species = 0;
  for (std::size_t i = 0; i < log.records.size(); ++i) {
    const LoggedRecord& logged = log.records[i];
    // The same test as isChecked in checker.cc, which picks the records whose ranges make up
    // rangeCount; the two must agree. With keptRecords 3, records 0 to 2 count, and record 3 only
    // when it has ownFraming.
    if (i >= keptRecords && !logged.ownFraming) continue;
    ++records;
    if (logged.outcome == RecordOutcome::duplicate) {
      ++duplicates;
      if (logged.identicalDuplicate) ++identical;
    }
    if (logged.outcome == RecordOutcome::unnamed) ++unnamed;
    if (logged.outcome == RecordOutcome::stored) ++species;
  }
  if (log.headerLine != 0) {
    findings.push_back(makeFinding(
        FindingCode::summary, log.headerLine,
        counted(records, "record") + ": " + std::to_string(species) +
            " species, " + counted(duplicates, "duplicate") + " (" +
            std::to_string(identical) + " identical), " +
            std::to_string(unnamed) + " without a name; " +
            counted(rangeCount, "range")));
    // back() is the summary just appended, so no other finding may be pushed in between.
    findings.back().values = {
        {"recordCount", static_cast<double>(records)},
        {"speciesCount", static_cast<double>(species)},
        {"duplicateCount", static_cast<double>(duplicates)},
        {"identicalDuplicateCount", static_cast<double>(identical)},
        {"unnamedCount", static_cast<double>(unnamed)},
        {"rangeCount", static_cast<double>(rangeCount)}};
  }
  if (log.boundsLine != 0) {
    const std::vector<double>& bounds = database.intervalBounds;
    // The smaller of the two sizes keeps both loops below inside bounds when the database holds
    // fewer than the form's line has.
    const std::size_t shown =
        std::min<std::size_t>(bounds.size(), newForm ? newFormBoundsLine.count
                                                     : oldFormBoundsLine.count);
    std::string text;
    for (std::size_t i = 0; i < shown; ++i) {
      if (i > 0) text += ", ";
      text += numberText(bounds[i]);
    }
    Finding finding = makeFinding(
        FindingCode::defaultBounds, log.boundsLine,
        (newForm ? "default interval bounds "
                 : "default bounds (low, "
                   "common, high) ") +
            text + " K" +
            (database.headerNote.empty()
                 ? std::string()
                 : "; header note " + quotedText(database.headerNote)));
    // Names count from 1: bounds 200, 1000 and 6000 give bound1 = 200 up to bound3 = 6000, as
    // plain numbers beside the formatted text.
    for (std::size_t i = 0; i < shown; ++i) {
      finding.values.emplace_back("bound" + std::to_string(i + 1), bounds[i]);
    }
    findings.push_back(std::move(finding));
  }
  if (log.endLine != 0) {
    const std::size_t after = significantLinesAfter(raw, log.endLine);
    // An END line followed only by blank lines and '!' lines gives no finding.
    if (after > 0) {
      findings.push_back(
          makeFinding(FindingCode::afterEnd, log.endLine,
                      "Varnel stops reading at this END line: the " +
                          counted(after, "line") + " after it are not read"));
    }
  }
}

}  // namespace varnel
