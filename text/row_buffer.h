#ifndef VARNEL_TEXT_ROW_BUFFER_H_
#define VARNEL_TEXT_ROW_BUFFER_H_

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "text/short_fixed.h"

namespace varnel {

// Text built in one growing char buffer, for writing many report rows at
// once: bytes are copied in by pointer, and numbers with 1 to 6 decimals
// (nearly all report values) are written in place, two digits at a time
// from a table, instead of through a temporary text and two appends each.
// Every piece reads exactly as appendFixed and appendInt write it (figures
// in bench/README.md). row_buffer_test compares it with appendFixed and
// appendInt on hard cases and random values.
class RowBuffer {
 public:
  // Starts with room for capacity bytes; the buffer grows when needed.
  explicit RowBuffer(std::size_t capacity = 1 << 16);

  std::size_t size() const { return size_; }
  const char* data() const { return buffer_.data(); }
  std::string_view view() const { return {buffer_.data(), size_}; }

  // Drops everything from position size on (nothing when it is larger).
  void truncate(std::size_t size) {
    if (size < size_) size_ = size;
  }
  void clear() { size_ = 0; }

  void append(std::string_view text) {
    std::memcpy(room(text.size()), text.data(), text.size());
    size_ += text.size();
  }
  void append(char c) {
    *room(1) = c;
    ++size_;
  }
  void appendBlanks(std::size_t count) {
    std::memset(room(count), ' ', count);
    size_ += count;
  }

  // The same text as appendFixed(out, value, width, decimals).
  void appendFixed(double value, int width, int decimals) {
    std::uint64_t digits = 0;
    // A negative width aligns left; that, and values the short path cannot
    // decide, go the plain way.
    if (width >= 0 && shortFixedDigits(value, decimals, digits)) {
      appendFixedDigits(digits, std::signbit(value),
                        static_cast<std::size_t>(width),
                        static_cast<std::size_t>(decimals));
    } else {
      appendFixedPlainly(value, width, decimals);
    }
  }

  // The same text as appendInt(out, value, width).
  void appendInt(std::int32_t value, int width);

 private:
  void appendFixedDigits(std::uint64_t digits, bool negative, std::size_t width,
                         std::size_t decimals);
  void appendFixedPlainly(double value, int width, int decimals);

  // Where at least count more bytes can be written.
  char* room(std::size_t count) {
    if (buffer_.size() - size_ < count) grow(count);
    return buffer_.data() + size_;
  }
  void grow(std::size_t count);

  std::vector<char> buffer_;
  std::size_t size_ = 0;
  std::string scratch_;  // the plain formatters' text, when they decide
};

}  // namespace varnel

#endif  // VARNEL_TEXT_ROW_BUFFER_H_
