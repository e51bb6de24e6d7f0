#ifndef VARNEL_CHECK_RAW_TEXT_H_
#define VARNEL_CHECK_RAW_TEXT_H_

#include <cstddef>
#include <istream>
#include <streambuf>
#include <string>
#include <string_view>
#include <vector>

namespace varnel {

// A significant line, as readDataLine delivers it, and its physical line
// number.
struct NumberedLine {
  std::size_t number = 0;
  std::string text;
};

// The bytes of a file, each line held up to a limit, with the start of each
// physical line, so that a line can be looked at as it stands in the file
// (tabs and carriage returns included) by the number the readers give it.
class RawText {
 public:
  // Takes the bytes of input to its end; a read error ends them early.
  // Each line is held to its first lineHoldLimit bytes, far more than any
  // field reaches, so that a line of a gigabyte, or the endless one of
  // /dev/zero, costs no more than that: the rest of it is passed over and
  // counted in cutLines(). sizeHint, the size of the file when it is known,
  // has the room for the bytes made at once rather than grown and copied
  // as they come. Returns 0, or -1 when the stream failed without reaching
  // its end.
  int readAll(std::istream& input, std::size_t sizeHint = 0);

  // The most bytes of a line held.
  static constexpr std::size_t lineHoldLimit = 1 << 16;

  // How many lines readAll cut short, and the first of them (0 for none).
  std::size_t cutLines() const { return cutLines_; }
  std::size_t firstCutLine() const { return firstCutLine_; }

  // The same from bytes in memory.
  void assign(std::string bytes);

  const std::string& bytes() const { return bytes_; }

  // Physical line n (from 1) without its line feed; empty past the end.
  std::string_view line(std::size_t n) const;

  // The number of physical lines.
  std::size_t lineCount() const { return starts_.size(); }

  // Every significant line (readDataLine's), made on the first call; the
  // bytes are split into them once.
  const std::vector<NumberedLine>& significantLines() const;

 private:
  void index();

  std::string bytes_;
  std::size_t cutLines_ = 0;
  std::size_t firstCutLine_ = 0;
  std::vector<std::size_t> starts_;
  mutable std::vector<NumberedLine> significant_;
  mutable bool split_ = false;
};

// An input stream buffer over bytes in memory, read in place.
class ViewBuffer : public std::streambuf {
 public:
  explicit ViewBuffer(std::string_view bytes);
};

// Where a tab in a line moves the fields after it: the 1-based column of
// the first tab that has a non-blank character after it, or 0. Tabs are
// dropped as the line is read, so everything after such a tab is read one
// column further left.
std::size_t shiftingTabColumn(std::string_view rawLine);

}  // namespace varnel

#endif  // VARNEL_CHECK_RAW_TEXT_H_
