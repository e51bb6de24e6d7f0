#include "check/raw_text.h"

#include <algorithm>
#include <cstring>
#include <exception>

#include "text/line_helpers.h"

namespace varnel {

namespace {

constexpr std::size_t readBlock = 1 << 16;

constexpr bool isControl(unsigned char byte) {
  return byte < 0x20 || byte == 0x7F;
}

}  // namespace

int RawText::readAll(std::istream& input, std::size_t sizeHint) {
  bytes_.clear();
  try {
    bytes_.reserve(sizeHint);
  } catch (const std::exception&) {
    // A hint larger than memory allows (a file of long lines, which are
    // held cut short) leaves the bytes to grow as they are read.
  }
  cutLines_ = 0;
  firstCutLine_ = 0;
  std::size_t lineNumber = 1;
  std::vector<char> block(readBlock);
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
      bytes_.append(next, taken);
      held += taken;
      if (taken < length && !cut) {
        cut = true;
        if (cutLines_++ == 0) firstCutLine_ = lineNumber;
      }
      if (feed == nullptr) break;
      bytes_ += '\n';
      held = 0;
      cut = false;
      ++lineNumber;
      next = lineEnd + 1;
    }
    if (!input) break;
  }
  const bool failed = input.bad() || !input.eof();
  index();
  return failed ? -1 : 0;
}

void RawText::assign(std::string bytes) {
  bytes_ = std::move(bytes);
  index();
}

const std::vector<NumberedLine>& RawText::significantLines() const {
  if (split_) return significant_;
  ViewBuffer buffer(bytes_);
  std::istream input(&buffer);
  LineSource source(input);
  std::string line;
  while (readDataLine(source, line) == 0) {
    significant_.push_back({source.linesRead(), line});
  }
  split_ = true;
  return significant_;
}

void RawText::index() {
  split_ = false;
  significant_.clear();
  starts_.clear();
  std::size_t start = 0;
  while (start < bytes_.size()) {
    starts_.push_back(start);
    const void* found =
        std::memchr(bytes_.data() + start, '\n', bytes_.size() - start);
    if (found == nullptr) break;
    start = static_cast<std::size_t>(static_cast<const char*>(found) -
                                     bytes_.data()) +
            1;
  }
}

std::string_view RawText::line(std::size_t n) const {
  if (n == 0 || n > starts_.size()) return {};
  const std::size_t start = starts_[n - 1];
  std::size_t end = n < starts_.size() ? starts_[n] - 1 : bytes_.size();
  return std::string_view(bytes_).substr(start, end - start);
}

ViewBuffer::ViewBuffer(std::string_view bytes) {
  // The get area is only read from; streambuf wants non-const pointers.
  char* begin = const_cast<char*>(bytes.data());
  setg(begin, begin, begin + bytes.size());
}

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
