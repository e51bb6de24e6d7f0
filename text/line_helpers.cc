#include "text/line_helpers.h"

#include "text/control_scan.h"

namespace varnel {

LineSource::LineSource(std::istream& input, std::size_t blockSize)
    : input_(&input), buffer_(blockSize > 0 ? blockSize : 1),
      data_(buffer_.data()) {}

LineSource::LineSource(std::string_view bytes)
    : data_(bytes.data()), filled_(bytes.size()), ended_(true) {}

bool LineSource::refill() {
  if (ended_) return false;
  // istream::read turns a failing stream buffer (a read error, a directory
  // opened as a file) into a state bit instead of an exception.
  input_->read(buffer_.data(), static_cast<std::streamsize>(buffer_.size()));
  const std::streamsize got = input_->gcount();
  blockStart_ += filled_;
  position_ = 0;
  filled_ = got > 0 ? static_cast<std::size_t>(got) : 0;
  if (!*input_) ended_ = true;
  return filled_ > 0;
}

int LineSource::readRawLine(std::string& line) {
  line.clear();
  for (;;) {
    if (position_ == filled_ && !refill()) break;
    // The bytes up to the next control byte belong to the line; that byte
    // ends the line when it is a line feed and is dropped otherwise.
    const char* start = data_ + position_;
    const char* end = data_ + filled_;
    const char* control = findControlByte(start, end);
    line.append(start, static_cast<std::size_t>(control - start));
    if (control == end) {
      position_ = filled_;
      continue;
    }
    position_ = static_cast<std::size_t>(control - data_) + 1;
    if (*control == '\n') {
      ++linesRead_;
      return 0;
    }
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

}  // namespace varnel
