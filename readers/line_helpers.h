#ifndef VARNEL_READERS_LINE_HELPERS_H_
#define VARNEL_READERS_LINE_HELPERS_H_

#include <cstddef>
#include <cstdint>
#include <istream>
#include <string>
#include <string_view>
#include <vector>

namespace varnel {

// Bytes of an input stream, taken in large blocks so that line reading does
// not cost one stream call per byte. A read error other than the end of the
// input is treated as the end of the input.
class LineSource {
 public:
  explicit LineSource(std::istream& input, std::size_t blockSize = 1 << 16);

  LineSource(const LineSource&) = delete;
  LineSource& operator=(const LineSource&) = delete;

  // Reads the next line: the bytes up to the next line feed (not stored) or
  // the end of the input, with every control byte (0x00-0x1F, 0x7F) dropped
  // where it stands. Returns 0 when a line was delivered, possibly empty, and
  // -1 when the input ended with the line still empty.
  int readRawLine(std::string& line);

 private:
  bool refill();

  std::istream& input_;
  std::vector<char> buffer_;
  std::size_t position_ = 0;
  std::size_t filled_ = 0;
  bool ended_ = false;
};

// Same as input.readRawLine(line).
int readRawLine(LineSource& input, std::string& line);

// Reads the next line that carries data: blank lines and lines whose first
// non-blank character is '!' are skipped. The line comes back untrimmed, so
// column positions are those of the file. Returns -1 at the end of the input.
int readDataLine(LineSource& input, std::string& line);

// The text without leading and trailing blanks (0x20 only); a view into the
// argument.
std::string_view trimBlanks(std::string_view text);

// A copy in which a-z are raised to A-Z; every other byte is unchanged.
std::string toUpperCopy(std::string_view text);

// The words that open a section of fits and end it, in either form.
inline constexpr std::string_view headerWord = "THERMO";
inline constexpr std::string_view endWord = "END";

// Whether line begins with word (given in upper case) in any letter case;
// a line shorter than the word never does. Finds the THERMO and END lines.
bool startsWithWord(std::string_view line, std::string_view word);

// The field of the given width starting at the 1-based column, as far as the
// line reaches: empty when the line ends before the column.
std::string_view cutField(std::string_view line, std::size_t column,
                          std::size_t width);

// The number at the start of a numeric field, 0 when there is none. Leading
// white space is skipped; then an optional sign, digits with an optional '.',
// and an optional exponent: E, e, D or d with an optional sign and digits,
// or, as Fortran writes it, a sign and digits right after the mantissa
// (1.48308754-03). Whatever follows is ignored. Hexadecimal, inf and nan are
// not numbers here. Correctly rounded; a number beyond the range of a double
// gives +-infinity, one too small a subnormal or 0. Independent of locale.
double parseReal(std::string_view field);

// The decimal integer at the start of the text: leading white space skipped,
// an optional sign, the digits up to the first other character; 0 when there
// are no digits. Saturates at the limits of a 32-bit integer.
std::int32_t parseInteger(std::string_view text);

}  // namespace varnel

#endif  // VARNEL_READERS_LINE_HELPERS_H_
