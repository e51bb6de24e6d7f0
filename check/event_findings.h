#ifndef VARNEL_CHECK_EVENT_FINDINGS_H_
#define VARNEL_CHECK_EVENT_FINDINGS_H_

// The findings made from what the reader tells its sink, with their
// messages: one place for every text a reader event becomes.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "check/finding.h"
#include "readers/diagnostics.h"
#include "varnel/file_form.h"

namespace varnel {

// The finding of an observation on a field or line of a record of that
// form: a repaired or unreadable number, a short line, an element the table
// lacks, an odd atom count, a bad term count. Nothing for the other events.
std::optional<Finding> fieldFinding(const ReaderDiagnostic& diagnostic,
                                    FileForm form);

// A tab in column of line that moves the text after it.
Finding tabFinding(std::size_t line, std::size_t column,
                   std::string_view species);

// A record at line whose name field is blank.
Finding emptyNameFinding(std::size_t line, FileForm form);

// A record of species at line that an earlier record, at keptLine, wins.
Finding duplicateFinding(std::size_t line, std::string_view species,
                         std::size_t keptLine);

// A line that Varnel passes over in its search for the THERMO line but
// that was most likely meant as one: THERMO after blanks, or THERMO cut
// short to THER or THERM, in any letter case, at the line's start or after
// blanks.
struct MissedHeader {
  std::size_t line = 0;    // 0 when there is none
  std::size_t column = 0;  // where its word begins
  std::string word;        // the word's letters as written
  bool indented = false;   // blanks come before the word
};

// The file has no THERMO line; empty says it has no bytes at all. With a
// missed header the finding stands at its line and column and names it;
// without one it is about the whole file.
Finding noThermoLineFinding(bool empty, const MissedHeader& missed);

// The UTF-8 byte-order mark, which some editors write at the start of a
// file.
inline constexpr std::string_view utf8ByteOrderMark = "\xEF\xBB\xBF";

// The file starts with a byte-order mark before its THERMO line.
Finding byteOrderMarkFinding();

// Line of an old-form record ends in the & that continues it on the next
// line.
Finding continuationLineFinding(std::size_t line, std::size_t column,
                                std::string_view species);

// The file ends at line, right after its THERMO line.
Finding noBoundsLineFinding(std::size_t line);

// Where the file ends inside the record that starts at recordLine, after
// linesRead of its linesNeeded lines. With a framing slip at slipLine
// (slipMessage saying what it is), the finding stands there.
Finding truncatedRecordFinding(std::size_t recordLine, std::size_t linesRead,
                               std::size_t linesNeeded, std::size_t slipLine,
                               const std::string& slipMessage);

}  // namespace varnel

#endif  // VARNEL_CHECK_EVENT_FINDINGS_H_
