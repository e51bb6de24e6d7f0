#ifndef VARNEL_TEXT_LINE_HELPERS_H_
#define VARNEL_TEXT_LINE_HELPERS_H_

#include <cstddef>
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

  // The lines of bytes held in memory, read in place; bytes must outlive
  // the source.
  explicit LineSource(std::string_view bytes);

  LineSource(const LineSource&) = delete;
  LineSource& operator=(const LineSource&) = delete;

  // Reads the next line: the bytes up to the next line feed (not stored) or
  // the end of the input, with every control byte (0x00-0x1F, 0x7F) dropped
  // where it stands. Returns 0 when a line was delivered, possibly empty, and
  // -1 when the input ended with the line still empty.
  int readRawLine(std::string& line);

  // How many lines readRawLine has delivered so far: after a call that
  // returned 0, the 1-based number of that line among the file's physical
  // lines.
  std::size_t linesRead() const { return linesRead_; }

  // How many bytes of the input the lines delivered so far took, their
  // line feeds included: where the next line begins.
  std::size_t bytesRead() const { return blockStart_ + position_; }

 private:
  bool refill();

  std::istream* input_ = nullptr;  // none for bytes in memory
  std::vector<char> buffer_;
  const char* data_ = nullptr;  // the block: buffer_'s or the bytes'
  std::size_t blockStart_ = 0;  // bytes of the input before the block
  std::size_t position_ = 0;
  std::size_t filled_ = 0;
  bool ended_ = false;
  std::size_t linesRead_ = 0;
};

// Same as input.readRawLine(line).
int readRawLine(LineSource& input, std::string& line);

// Reads the next line that carries data: blank lines and lines whose first
// non-blank character is '!' are skipped. The line comes back untrimmed, so
// column positions are those of the file. Returns -1 at the end of the input.
// After a 0, input.linesRead() is the physical line number of the line.
int readDataLine(LineSource& input, std::string& line);

// The text without leading and trailing blanks (0x20 only); a view into the
// argument. Inline, as cutField: the decoders call both for every field,
// and the calls were a measurable part of a whole run (bench/README.md).
inline std::string_view trimBlanks(std::string_view text) {
  const std::size_t first = text.find_first_not_of(' ');
  if (first == std::string_view::npos) return {};
  const std::size_t last = text.find_last_not_of(' ');
  return text.substr(first, last - first + 1);
}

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
inline std::string_view cutField(std::string_view line, std::size_t column,
                                 std::size_t width) {
  if (column == 0 || column > line.size()) return {};
  return line.substr(column - 1, width);
}

}  // namespace varnel

#endif  // VARNEL_TEXT_LINE_HELPERS_H_
