#ifndef VARNEL_CHECK_LINE_SHAPE_H_
#define VARNEL_CHECK_LINE_SHAPE_H_

// What a line looks like, as opposed to what a reader takes it for. The
// readers frame records by counting and never ask; the checker asks to find
// where counting and the file's lines part, and to frame records itself past
// that point.

#include <cstddef>
#include <string_view>

namespace varnel {

// The format numbers the lines of an old-form record 1 to 4 in column 80;
// Varnel does not read them. The number on line, or 0 when column 80 holds
// none.
int oldFormLineMarker(std::string_view line);

// The column of the & that ends line, a comment from its first ! on left
// aside, or 0 when it ends in none. CHEMKIN readers take such a line to go
// on in the next: the first line of an old-form record so marks a line of
// more elements after it, and such a line one more.
std::size_t endingAmpersandColumn(std::string_view line);

// The column of the continuation mark on the first line of an old-form
// record: an & in column 80, where the line number 1 belongs, or an & that
// ends the line past column 80 unless the line after it, nextLine, is
// numbered 2 (which makes it the record's second line and the & a stray
// one). 0 when the line has none.
std::size_t oldFormContinuationColumn(std::string_view line,
                                      std::string_view nextLine);

// Whether line has the shape of a new-form interval's temperature line: its
// bound fields and first exponent field are blank or hold just a number,
// and one of them holds one. Name, data and coefficient lines fail on the
// bound fields.
bool looksLikeIntervalLine(std::string_view line);

// Whether line has the shape of a new-form interval's coefficient line: its
// coefficient-wide fields are blank or hold just a number, and at least one
// holds one.
bool looksLikeCoefficientLine(std::string_view line);

}  // namespace varnel

#endif  // VARNEL_CHECK_LINE_SHAPE_H_
