/*
 * Groups significant lines into records by their own look and passes each complete record through
 * logRecord to the log. frameRest gathers the names already kept, cuts the text into lines and
 * picks one of two walkers by the log's form. Each walker moves on by at least one line a round,
 * so it comes to an end, and turns lines it cannot place into warnings through misframed. The
 * table of kept names serves the whole walk, so duplicates are judged in file order.
 */
#include "check/own_framing.h"

#include <algorithm>
#include <span>
#include <string>
#include <unordered_map>

#include "check/line_shape.h"
#include "readers/new_form_record.h"
#include "readers/old_form_layout.h"
#include "readers/old_form_record.h"
#include "text/line_helpers.h"
#include "thermo/species_record.h"

namespace varnel {

namespace {

// An int, like the markers and the running count it is compared with.
constexpr int recordLines = static_cast<int>(oldFormRecordLines);

// Drops the warning at knownLine so that one slip is not reported twice. Physical lines count from
// 1, so a knownLine of 0 suppresses nothing.
void misframed(ReadLog& log, std::size_t line, std::size_t knownLine,
               std::string message) {
  if (line == knownLine) return;
  log.fileFindings.push_back(
      makeFinding(FindingCode::misframedRecord, line, std::move(message)));
}

// The first line of the record kept under each name.
using KeptNames = std::unordered_map<std::string, std::size_t>;

// Decodes a record of the own framing and hands it to the log.
void logRecord(ReadLog& log, const std::vector<std::string>& texts,
               const std::vector<std::size_t>& numbers,
               const std::vector<double>& bounds, const ReadOptions& reading,
               KeptNames& kept) {
  SpeciesRecord record;
  RecordOutcome outcome = RecordOutcome::stored;
  // A new-form record that fails to decode but has a name is logged as rejected; in the old form
  // each failure counts as unnamed.
  if (log.newForm()) {
    if (decodeNewFormRecord(record, texts, bounds) != 0) {
      outcome = record.name.empty() ? RecordOutcome::unnamed
                                    : RecordOutcome::rejected;
    }
  } else {
    if (decodeOldFormRecord(record, texts, bounds, reading) != 0) {
      outcome = RecordOutcome::unnamed;
    }
  }
  std::size_t keptLine = 0;
  if (outcome == RecordOutcome::stored) {
    const auto [entry, isNew] =
        kept.try_emplace(std::string(record.name), numbers.front());
    if (!isNew) {
      outcome = RecordOutcome::duplicate;
      keptLine = entry->second;
    }
  }
  log.recordRead({texts, numbers, record, outcome, keptLine});
}

// At the top of each round i stands where a record should begin; j runs ahead over the lines that
// belong to it. Only a record with all its numbered lines reaches logRecord.
void frameOldForm(std::span<const NumberedLine> lines,
                  std::size_t knownLine, const std::vector<double>& bounds,
                  const ReadOptions& reading, KeptNames& kept, ReadLog& log) {
  // The first record is the one whose slip a finding names already.
  bool first = true;
  std::size_t i = 0;
  while (i < lines.size()) {
    if (startsWithWord(lines[i].text, endWord)) return;
    const int marker = oldFormLineMarker(lines[i].text);
    // An & in column 80 stands where the first line's number belongs.
    const bool continued =
        oldFormContinuationColumn(lines[i].text,
                                  i + 1 < lines.size() ? lines[i + 1].text
                                                       : std::string_view()) !=
        0;
    if (marker != 1 && !(continued && marker == 0)) {
      misframed(log, lines[i].number, knownLine,
                "line " + std::to_string(lines[i].number) +
                    (marker == 0 ? " has no line number in column 80"
                                 : " is numbered " + std::to_string(marker) +
                                       " in column 80") +
                    " and belongs to no record: a line too many");
      ++i;
      continue;
    }
    std::vector<std::string> texts = {std::string(lines[i].text)};
    std::vector<std::size_t> numbers = {lines[i].number};
    std::size_t j = i + 1;
    int expected = 2;
    // The lines of more elements that a continuation mark announces, each
    // but the last ending in & too, belong to the record; the
    // continuation-line error names them.
    for (bool more = continued; more && j < lines.size(); ++j) {
      const int next = oldFormLineMarker(lines[j].text);
      if (next == expected || next == 1 ||
          startsWithWord(lines[j].text, endWord)) {
        break;
      }
      more = endingAmpersandColumn(lines[j].text) != 0;
    }
    // A number that is absent or already passed marks a surplus line, which is skipped; a higher
    // one means a line is missing. With lines numbered 1, 2, 2, 3, 4 the second 2 is reported and
    // the record is still complete; with 1, 2, 4 the loop stops at 4 while expecting 3, and the
    // record is given up.
    while (expected <= recordLines && j < lines.size()) {
      const int next = oldFormLineMarker(lines[j].text);
      if (next == expected) {
        texts.emplace_back(lines[j].text);
        numbers.push_back(lines[j].number);
        ++expected;
        ++j;
      } else if (next == 1 || next > expected ||
                 startsWithWord(lines[j].text, endWord)) {
        break;
      } else {
        misframed(log, lines[j].number, knownLine,
                  "line " + std::to_string(lines[j].number) +
                      (next == 0 ? " has no line number in column 80"
                                 : " is numbered " + std::to_string(next) +
                                       " in column 80") +
                      " and belongs to no record: a line too many");
        ++j;
      }
    }
    if (expected <= recordLines) {
      // For the first record the line is passed as its own knownLine, which makes misframed drop
      // the warning.
      misframed(log, lines[i].number, first ? lines[i].number : knownLine,
                "the record at line " + std::to_string(lines[i].number) +
                    " has no line numbered " + std::to_string(expected) +
                    " in column 80: it cannot be read and is not checked");
      // The lines of the broken record up to the next record's first line.
      while (j < lines.size() && oldFormLineMarker(lines[j].text) != 1 &&
             !startsWithWord(lines[j].text, endWord)) {
        ++j;
      }
      i = j;
      first = false;
      continue;
    }
    logRecord(log, texts, numbers, bounds, reading, kept);
    i = j;
    first = false;
  }
}

// Nothing numbers the lines here, so a record is a name line, whatever line follows it as the data
// line, and the intervals recognized after that.
void frameNewForm(std::span<const NumberedLine> lines,
                  std::size_t knownLine, const std::vector<double>& bounds,
                  KeptNames& kept, ReadLog& log) {
  bool first = true;
  std::size_t i = 0;
  while (i < lines.size()) {
    const std::string_view nameLine = lines[i].text;
    if (startsWithWord(nameLine, endWord)) return;
    if (looksLikeIntervalLine(nameLine) ||
        looksLikeCoefficientLine(nameLine)) {
      misframed(log, lines[i].number, knownLine,
                "line " + std::to_string(lines[i].number) +
                    " is part of an interval but follows no record's "
                    "intervals: a line too many");
      ++i;
      continue;
    }
    if (i + 1 >= lines.size()) {
      misframed(log, lines[i].number, knownLine,
                "the file ends after the name line of a record");
      return;
    }
    std::vector<std::string> texts = {std::string(nameLine),
                                      std::string(lines[i + 1].text)};
    std::vector<std::size_t> numbers = {lines[i].number, lines[i + 1].number};
    std::size_t j = i + 2;
    std::int32_t observed = 0;
    // Only the first line of each interval is tested; the rest are taken with it. An interval cut
    // off by the end of the input is not taken, and its lines come back to the outer loop as
    // possible lines too many.
    while (j + newFormLinesPerInterval <= lines.size() &&
           looksLikeIntervalLine(lines[j].text)) {
      for (std::size_t k = 0; k < newFormLinesPerInterval; ++k) {
        texts.emplace_back(lines[j + k].text);
        numbers.push_back(lines[j + k].number);
      }
      j += newFormLinesPerInterval;
      ++observed;
    }
    const std::int32_t claimed = newFormIntervalCount(lines[i + 1].text);
    // A slip known already may be named at another line than this data line, where misframed would
    // not recognize it, so the first record's mismatch is passed over here whenever a known line
    // is given.
    if (claimed != observed && !(first && knownLine != 0)) {
      misframed(log, lines[i + 1].number, knownLine,
                "the record at line " + std::to_string(lines[i].number) +
                    " has an interval count of " + std::to_string(claimed) +
                    " but " + std::to_string(observed) +
                    " intervals follow: Varnel frames the records after it "
                    "out of step");
    }
    // logRecord uses the reading options for old-form records only, so defaults do here.
    logRecord(log, texts, numbers, bounds, ReadOptions(), kept);
    first = false;
    i = j;
  }
}

}  // namespace

void frameRest(const FileText& raw, std::size_t fromLine,
               std::size_t knownLine, const std::vector<double>& bounds,
               const ReadOptions& reading, std::size_t keptRecords,
               ReadLog& log) {
  KeptNames kept;
  // Only stored records enter, since a duplicate or rejected one does not own its name. Records
  // past keptRecords are left out even if the log holds them.
  for (std::size_t i = 0; i < keptRecords && i < log.records.size(); ++i) {
    if (log.records[i].outcome == RecordOutcome::stored) {
      kept.try_emplace(log.records[i].name, log.records[i].firstLine());
    }
  }
  // The span only refers to these lines, so significant must live until the walk is done.
  const SignificantLines significant = raw.significantLinesFrom(fromLine);
  const std::span<const NumberedLine> lines(significant.lines);
  if (log.newForm()) {
    frameNewForm(lines, knownLine, bounds, kept, log);
  } else {
    frameOldForm(lines, knownLine, bounds, reading, kept, log);
  }
}

}  // namespace varnel
