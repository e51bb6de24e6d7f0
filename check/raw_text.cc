/*
 * Holds a file's bytes, mapped or read from a stream, and finds lines in them by number. Each way
 * of loading sets the bytes and cut counts first and calls index() last, because LineCursor relies
 * on the line count and checkpoints made there. significantLinesFrom runs the line reader over a
 * TextBuffer and uses a cursor beside it to find each delivered line in the original bytes.
 * TextBuffer hands the bytes out a window at a time and releases those well behind.
 */
#include "check/raw_text.h"

#include <algorithm>
#include <cstring>
#include <exception>
#include <utility>

#include "text/line_helpers.h"

namespace varnel {

namespace {

constexpr std::size_t readBlock = 1 << 16;

// Takes an unsigned byte so that bytes from 0x80 up do not turn negative and pass for control
// characters.
constexpr bool isControl(unsigned char byte) {
  return byte < 0x20 || byte == 0x7F;
}

}  // namespace

std::string_view LineCursor::line(std::size_t n) {
  if (n == 0 || n > text_.lineCount()) return {};
  const std::string_view bytes = text_.bytes();
  auto endOf = [bytes](std::size_t start) {
    const void* feed =
        std::memchr(bytes.data() + start, '\n', bytes.size() - start);
    return feed == nullptr ? bytes.size()
                           : static_cast<std::size_t>(
                                 static_cast<const char*>(feed) - bytes.data());
  };
  constexpr std::size_t spacing = RawText::checkpointSpacing;
  if (line_ == 0 || n < line_ || n - line_ >= spacing) {
    const std::size_t checkpoint = (n - 1) / spacing;
    line_ = checkpoint * spacing + 1;
    start_ = text_.checkpoints_[checkpoint];
    end_ = endOf(start_);
  }
  while (line_ < n) {
    start_ = end_ + 1;
    end_ = endOf(start_);
    ++line_;
  }
  return bytes.substr(start_, end_ - start_);
}

int RawText::mapFile(const std::string& path, unsigned jobs,
                     std::size_t partBytes) {
  if (mapped_.map(path) != 0) return -1;
  held_.clear();
  bytes_ = mapped_.bytes();
  cutLines_ = 0;
  firstCutLine_ = 0;
  if (index(lineHoldLimit, jobs, partBytes)) return 0;
  // A line the reading would cut: read the file as a stream instead.
  mapped_.unmap();
  bytes_ = {};
  // Indexes the now empty bytes, so that no line count or checkpoint of the unmapped file remains.
  index();
  return -1;
}

int RawText::readAll(std::istream& input, std::size_t sizeHint) {
  mapped_.unmap();
  held_.clear();
  try {
    held_.reserve(sizeHint);
  } catch (const std::exception&) {
    // A hint larger than memory allows (a file of long lines, which are
    // held cut short) leaves the bytes to grow as they are read.
  }
  cutLines_ = 0;
  firstCutLine_ = 0;
  std::size_t lineNumber = 1;
  std::vector<char> block(readBlock);
  // Both carry over from block to block. A line of 70000 bytes fills the limit of 65536 in the
  // first block; the second adds none of the other 4464 and counts the cut once. A line of exactly
  // 65536 bytes is not cut.
  std::size_t held = 0;  // bytes held of the line being read
  bool cut = false;      // whether it was cut
  for (;;) {
    input.read(block.data(), static_cast<std::streamsize>(block.size()));
    const char* next = block.data();
    const char* const end = next + input.gcount();
    while (next < end) {
      const void* feed = std::memchr(next, '\n', static_cast<std::size_t>(end - next));
      const char* const lineEnd =
          feed != nullptr ? static_cast<const char*>(feed) : end;
      const std::size_t length = static_cast<std::size_t>(lineEnd - next);
      const std::size_t taken = std::min(length, lineHoldLimit - held);
      held_.append(next, taken);
      held += taken;
      if (taken < length && !cut) {
        cut = true;
        if (cutLines_++ == 0) firstCutLine_ = lineNumber;
      }
      if (feed == nullptr) break;
      held_ += '\n';
      held = 0;
      cut = false;
      ++lineNumber;
      next = lineEnd + 1;
    }
    if (!input) break;
  }
  // The last, short read sets the fail bit as well as the end bit, so failure is judged by the
  // other two.
  const bool failed = input.bad() || !input.eof();
  bytes_ = held_;
  index();
  return failed ? -1 : 0;
}

void RawText::assign(std::string bytes) {
  mapped_.unmap();
  held_ = std::move(bytes);
  bytes_ = held_;
  cutLines_ = 0;
  firstCutLine_ = 0;
  index();
}

SignificantLines RawText::significantLinesFrom(std::size_t fromLine) const {
  SignificantLines significant;
  TextBuffer buffer(*this, fromLine);
  std::istream input(&buffer);
  LineSource source(input);
  LineCursor cursor(*this);
  std::string line;
  while (readDataLine(source, line) == 0) {
    const std::size_t number = fromLine - 1 + source.linesRead();
    std::string_view text = cursor.line(number);
    if (text.ends_with('\r')) text.remove_suffix(1);
    // A line that the reader changed, by dropping a tab for instance, no longer matches the file's
    // bytes and needs a copy of its own.
    if (text != line) text = significant.copies.emplace_back(line);
    significant.lines.push_back({number, text});
  }
  return significant;
}

// The results are stored even when a line is too long, so a caller that gets false must index
// again.
bool RawText::index(std::size_t longestLine, unsigned jobs,
                    std::size_t partBytes) {
  LineIndex found;
  const bool fits =
      indexLines(bytes_, mapped_, longestLine, jobs, partBytes, found);
  lineCount_ = found.lineCount;
  checkpoints_ = std::move(found.checkpoints);
  tabLines_ = std::move(found.tabLines);
  return fits;
}

// fromLine counts from 1; past the last line the buffer starts at its end. The empty get area
// sends the first read to underflow, which takes its position from there.
TextBuffer::TextBuffer(const RawText& text, std::size_t fromLine)
    : text_(text) {
  const std::string_view bytes = text.bytes();
  const std::size_t from =
      fromLine <= text.lineCount()
          ? static_cast<std::size_t>(text.line(fromLine).data() - bytes.data())
          : bytes.size();
  released_ = from;
  char* begin = const_cast<char*>(bytes.data()) + from;
  setg(begin, begin, begin);
}

TextBuffer::int_type TextBuffer::underflow() {
  // The get area is only read from; streambuf wants non-const pointers.
  const std::string_view bytes = text_.bytes();
  const std::size_t from = static_cast<std::size_t>(egptr() - bytes.data());
  if (from >= bytes.size()) return traits_type::eof();
  const std::size_t window = RawText::releaseStep;
  // Keeps the window just read. Starting at 0, the first release comes at two windows and covers
  // the first one.
  if (from >= released_ + 2 * window) {
    text_.release(released_, from - window);
    released_ = from - window;
  }
  const std::size_t to = std::min(bytes.size(), from + window);
  char* begin = const_cast<char*>(bytes.data());
  setg(begin + from, begin + from, begin + to);
  return traits_type::to_int_type(*gptr());
}

ViewBuffer::ViewBuffer(std::string_view bytes) {
  // The get area is only read from; streambuf wants non-const pointers.
  char* begin = const_cast<char*>(bytes.data());
  setg(begin, begin, begin + bytes.size());
}

// Testing the first tab is enough, as text after a later tab also follows the first. "AB\tC" gives
// 3; a tab before only blanks and a carriage return gives 0.
std::size_t shiftingTabColumn(std::string_view rawLine) {
  const std::size_t tab = rawLine.find('\t');
  if (tab == std::string_view::npos) return 0;
  for (std::size_t i = tab + 1; i < rawLine.size(); ++i) {
    const unsigned char byte = static_cast<unsigned char>(rawLine[i]);
    if (byte != ' ' && !isControl(byte)) return tab + 1;
  }
  return 0;
}

}  // namespace varnel
