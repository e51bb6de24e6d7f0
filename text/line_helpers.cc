#include "text/line_helpers.h"

#include <cstring>

namespace varnel {

namespace {

constexpr bool isControl(unsigned char byte) {
  return byte < 0x20 || byte == 0x7F;
}

}  // namespace

LineSource::LineSource(std::istream& input, std::size_t blockSize)
    : input_(input), buffer_(blockSize > 0 ? blockSize : 1) {}

bool LineSource::refill() {
  if (ended_) return false;
  // istream::read turns a failing stream buffer (a read error, a directory
  // opened as a file) into a state bit instead of an exception.
  input_.read(buffer_.data(), static_cast<std::streamsize>(buffer_.size()));
  const std::streamsize got = input_.gcount();
  position_ = 0;
  filled_ = got > 0 ? static_cast<std::size_t>(got) : 0;
  if (!input_) ended_ = true;
  return filled_ > 0;
}

int LineSource::readRawLine(std::string& line) {
  line.clear();
  for (;;) {
    if (position_ == filled_ && !refill()) break;
    const char* start = buffer_.data() + position_;
    const std::size_t available = filled_ - position_;
    const void* found = std::memchr(start, '\n', available);
    const std::size_t length =
        found ? static_cast<std::size_t>(static_cast<const char*>(found) - start)
              : available;
    // Copy the segment, dropping control bytes in runs.
    std::size_t runStart = 0;
    for (std::size_t i = 0; i < length; ++i) {
      if (isControl(static_cast<unsigned char>(start[i]))) {
        line.append(start + runStart, i - runStart);
        runStart = i + 1;
      }
    }
    line.append(start + runStart, length - runStart);
    if (found) {
      position_ += length + 1;
      ++linesRead_;
      return 0;
    }
    position_ = filled_;
  }
  // Bytes that were all control characters before the end make no line.
  if (line.empty()) return -1;
  ++linesRead_;
  return 0;
}

int readRawLine(LineSource& input, std::string& line) {
  return input.readRawLine(line);
}

int readDataLine(LineSource& input, std::string& line) {
  for (;;) {
    if (input.readRawLine(line) != 0) return -1;
    const std::string_view trimmed = trimBlanks(line);
    if (trimmed.empty() || trimmed.front() == '!') continue;
    return 0;
  }
}

std::string_view trimBlanks(std::string_view text) {
  const std::size_t first = text.find_first_not_of(' ');
  if (first == std::string_view::npos) return {};
  const std::size_t last = text.find_last_not_of(' ');
  return text.substr(first, last - first + 1);
}

std::string toUpperCopy(std::string_view text) {
  std::string copy(text);
  for (char& c : copy) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return copy;
}

bool startsWithWord(std::string_view line, std::string_view word) {
  return line.size() >= word.size() &&
         toUpperCopy(line.substr(0, word.size())) == word;
}

std::string_view cutField(std::string_view line, std::size_t column,
                          std::size_t width) {
  if (column == 0 || column > line.size()) return {};
  return line.substr(column - 1, width);
}

}  // namespace varnel
