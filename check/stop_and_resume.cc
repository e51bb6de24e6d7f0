/*
 * Explains where Varnel's reading or its report ends early, and carries the check on behind that
 * point. The load status and the read log choose the finding: a missing header or bounds line is
 * reported at once, while a later stop or a framing slip is reported and the remaining lines are
 * framed anew into the same log. The count that goOnPastTheStop returns is what reportStop takes
 * as keptRecords, to tell which logged records were read out of step. Findings are appended to the
 * caller's list, and reportStop may instead extend one already there.
 */
#include "check/stop_and_resume.h"

#include <string>
#include <string_view>

#include "check/event_findings.h"
#include "check/message_text.h"
#include "check/own_framing.h"
#include "text/line_helpers.h"

namespace varnel {

namespace {

bool isControlByte(char c) {
  // Where char is signed, bytes from 0x80 up are negative and would pass the test below 0x20; the
  // cast keeps UTF-8 bytes from counting as control bytes.
  const auto byte = static_cast<unsigned char>(c);
  return byte < 0x20 || byte == 0x7F;
}

// The first word of line as Varnel reads the line, its control bytes
// dropped: the letters after any blanks, at most one more than THERMO has,
// and the column where they begin.
MissedHeader firstWordOf(std::string_view line) {
  MissedHeader word;
  word.column = 1;
  std::size_t i = 0;
  for (; i < line.size(); ++i) {
    // Skipped without advancing the column: a tab and two blanks before the word give column 3 and
    // indented, a tab alone gives column 1 and not indented.
    if (isControlByte(line[i])) continue;
    if (line[i] != ' ') break;
    ++word.column;
  }
  word.indented = word.column > 1;
  // The size is tested before a letter is added, so the word stops at seven letters. THER and
  // THERM are later compared whole, so THERMAL matches neither.
  for (; i < line.size() && word.word.size() <= headerWord.size(); ++i) {
    const char c = line[i];
    if (isControlByte(c)) continue;
    if (!((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'))) break;
    word.word += c;
  }
  return word;
}

// The line Varnel passes over that was most likely meant as the THERMO
// line: the first with THERMO after blanks, or else the first whose word is
// THER or THERM; none when there is neither.
MissedHeader missedHeaderLine(const FileText& raw) {
  MissedHeader shortened;
  MissedHeader indented;
  raw.forEachLine(1, [&](std::size_t n, std::string_view line) {
    MissedHeader word = firstWordOf(line);
    const std::string upper = toUpperCopy(word.word);
    if (upper.starts_with(headerWord) && word.indented) {
      indented = std::move(word);
      indented.line = n;
    } else if (shortened.line == 0 && (upper == "THER" || upper == "THERM")) {
      shortened = std::move(word);
      shortened.line = n;
    }
    // False ends the search at the first indented THERMO, which a later one would otherwise
    // overwrite. A shortened word does not end it, because an indented THERMO further down
    // outranks it.
    return indented.line == 0;
  });
  return indented.line != 0 ? indented : shortened;
}

// Whether the file's first line is a THERMO line but for the UTF-8
// byte-order mark before it, which Varnel reads as three characters.
bool startsWithMarkedHeader(const FileText& raw) {
  std::string_view first = raw.line(1);
  if (!first.starts_with(utf8ByteOrderMark)) return false;
  first.remove_prefix(utf8ByteOrderMark.size());
  return startsWithWord(first, headerWord);
}

}  // namespace

bool isFatalTermCount(const Finding& finding) {
  if (finding.code != FindingCode::termCount) return false;
  for (const auto& [key, value] : finding.values) {
    // A count equal to maxTermCount still fits; a finding that carries no count is not fatal.
    if (key == "termCount") return value > maxTermCount;
  }
  return false;
}

void reportEarlyStop(StatusCode loaded, const ReadLog& log, const FileText& raw,
                     std::vector<Finding>& findings) {
  if (loaded == StatusCode::noThermoLine) {
    // The mark is tested first because firstWordOf finds no letter at it, so missedHeaderLine
    // would pass over that line.
    findings.push_back(startsWithMarkedHeader(raw)
                           ? byteOrderMarkFinding()
                           : noThermoLineFinding(raw.bytes().empty(),
                                                 missedHeaderLine(raw)));
  } else if (loaded == StatusCode::noBoundsLine) {
    findings.push_back(noBoundsLineFinding(log.stopLine));
  }
}

std::size_t goOnPastTheStop(StatusCode loaded, const FileText& raw,
                            const ThermoDatabase& database,
                            const ReadOptions& reading, ReadLog& log,
                            std::vector<Finding>& findings) {
  // Taken before frameRest extends the log, so it stays the number of records Varnel itself read.
  const std::size_t varnelRecords = log.records.size();
  std::size_t keptRecords = varnelRecords;
  std::size_t resumeLine = 0;
  // A slip outranks the stop line. With 10 records logged and a slip at index 6, records 0 to 5
  // are kept and framing resumes at the first line of record 6.
  if (log.slip.line != 0) {
    keptRecords = log.slip.recordIndex;
    resumeLine = log.records[keptRecords].firstLine();
  } else if (loaded == StatusCode::tooManyTerms) {
    resumeLine = log.stopLine + 1;
  }

  // The truncation finding carries the slip's line and message, so the slip gets no finding of its
  // own here.
  if (loaded == StatusCode::endsInsideRecord) {
    findings.push_back(truncatedRecordFinding(
        log.stopRecordLine, log.stopLinesRead, log.stopLinesNeeded,
        log.slip.line, log.slip.message));
  } else if (log.slip.line != 0) {
    findings.push_back(makeFinding(
        FindingCode::misframedRecord, log.slip.line,
        log.slip.message + "; Varnel reads the records after it out of step"));
  }
  // The counts differ only after a slip. The last record Varnel logged is then the one searched
  // for the fatal count.
  if (loaded == StatusCode::tooManyTerms && varnelRecords > keptRecords) {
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
  // With neither a slip nor too many terms there is no line to resume from.
  if (resumeLine == 0) return keptRecords;

  log.startOwnFraming();
  frameRest(raw, resumeLine, log.slip.line, database.intervalBounds, reading,
            keptRecords, log);
  log.finish();
  const std::string how = log.newForm() ? "by the shape of their lines"
                                        : "by the line numbers in column 80";
  findings.push_back(makeFinding(
      FindingCode::ownFraming, resumeLine,
      (log.slip.line != 0
           ? std::string("from here on Varnel reads the records out of step")
           : std::string("Varnel fails to read the file at the record "
                         "before this line")) +
          "; the checker goes on, framing the records from here " + how));
  return keptRecords;
}

void reportStop(const ReportEnd& end, const ReadLog& log,
                std::size_t keptRecords, std::vector<Finding>& findings) {
  if (!end.stopped) return;
  const std::size_t rows = end.rows;
  const std::optional<std::string_view> stopper = end.stoppedAt;
  const std::string stops =
      "Varnel's report stops here with \"calculation "
      "error.\" after " +
      counted(rows, "row");
  for (Finding& finding : findings) {
    if (finding.code == FindingCode::no298Range &&
        finding.species == *stopper) {
      finding.message += ": " + stops;
      // decidesOutcome looks for this value; without it reportWrongForm would drop the finding.
      finding.values.emplace_back("rowsBeforeStop", static_cast<double>(rows));
      return;
    }
  }
  // The record Varnel stores under that name was read out of step.
  std::size_t line = 0;
  // Records before keptRecords were read in step, and those of the checker's own framing were not
  // read by Varnel. If none matches, line stays 0.
  for (std::size_t i = keptRecords; i < log.records.size(); ++i) {
    const LoggedRecord& logged = log.records[i];
    if (!logged.ownFraming && logged.name == *stopper &&
        logged.outcome == RecordOutcome::stored) {
      line = logged.firstLine();
      break;
    }
  }
  Finding finding =
      makeFinding(FindingCode::no298Range, line,
                  "Varnel reads a record out of step here and stores it as " +
                      quotedText(*stopper) +
                      ", which no range covers at 298.15 K: " + stops);
  finding.species = *stopper;
  finding.values.emplace_back("rowsBeforeStop", static_cast<double>(rows));
  findings.push_back(std::move(finding));
}

}  // namespace varnel
