#ifndef VARNEL_CHECK_RECORD_INSPECTION_H_
#define VARNEL_CHECK_RECORD_INSPECTION_H_

// What the checker looks at in the fields of a record as the reader framed
// it: everything Varnel reads only by a mend or not as written. The
// observations go to a sink as reader diagnostics of the field kinds.

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "readers/diagnostics.h"
#include "readers/record_field.h"

namespace varnel {

// Reports a numeric field at the column of line to sink when inspectNumber
// (or, for an integer field, inspectInteger) finds an issue in read, the
// text the reader converts. raw is the field as the file holds it; when it
// differs from read (blanks filled in) the field counts as repaired even
// without an issue. base carries the line, record, species and field names.
void inspectNumberField(DiagnosticsSink& sink, ReaderDiagnostic base,
                        std::string_view raw, std::string_view read,
                        bool integer = false);

// A field a line should hold: its first and last column (1-based,
// inclusive) and its name for messages ("a4", "upper a6").
struct FieldSpan {
  std::size_t first = 0;
  std::size_t last = 0;
  std::string_view name;
};

// Reports a short line to sink when line does not hold all of fields: a
// field that starts past the line's end reads as blank, and one the end cuts
// after a non-blank character reads as a shorter number. The event names the
// fields concerned, comma-separated, in what and their number in count; when
// the line ends inside the first of them, after its text, read holds what is
// left of that field (empty when every field concerned is missing whole).
// base carries the line and record.
void inspectLineLength(DiagnosticsSink& sink, ReaderDiagnostic base,
                       std::string_view line,
                       std::span<const FieldSpan> fields);

// Whether text, raised to upper case, could be an element symbol: one or
// two letters. Digits in an element field are most often the end of a
// number that spills over from the field before.
bool looksLikeElementSymbol(std::string_view text);

// Reports the numbers of the bound fields of the line of default bounds,
// placed by layout, that do not read as written to sink.
void inspectBoundsLine(DiagnosticsSink& sink, std::string_view line,
                       std::size_t lineNumber, const BoundsLineLayout& layout);

// Reports one element field of a record line to sink: a symbol the element
// table lacks (when it could be a symbol at all), or an atom count that is
// not read as written, as the whole positive number the decoder keeps
// (countOf gives it), or as 0, the format's mark of an unused field.
// element carries the line, the record and the field's index; symbol and
// count start at symbolColumn and countColumn of line.
void inspectElementField(DiagnosticsSink& sink, ReaderDiagnostic element,
                         std::string_view line, std::size_t symbolColumn,
                         std::size_t symbolWidth, std::size_t countColumn,
                         std::size_t countWidth,
                         std::int32_t (*countOf)(std::string_view));

// Tells sink what decodeOldFormRecord reads from these four lines only by a
// mend or not as written: repaired and unreadable numbers, element symbols
// the table lacks, atom counts that are not positive whole numbers, lines
// that end before their fields. lineNumbers are the lines' physical line
// numbers. Reports nothing for a record without a name, which is not read.
// Without elements, the element fields are not looked at.
void inspectOldFormRecord(std::span<const std::string> lines,
                          std::span<const std::size_t> lineNumbers,
                          DiagnosticsSink& sink, bool elements = true);

// Tells sink what decodeNewFormRecord reads from these lines only by a mend
// or not as written: repaired and unreadable numbers, term counts other than
// 1 to 8, element symbols the table lacks, atom counts that are not
// positive whole numbers, lines that end before fields the fit uses.
// lineNumbers are the lines' physical line numbers. Reports nothing for a
// record without a name, which is not read.
// Without elements, the element fields are not looked at.
void inspectNewFormRecord(std::span<const std::string> lines,
                          std::span<const std::size_t> lineNumbers,
                          DiagnosticsSink& sink, bool elements = true);

}  // namespace varnel

#endif  // VARNEL_CHECK_RECORD_INSPECTION_H_
