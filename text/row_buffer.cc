#include "text/row_buffer.h"

#include <algorithm>
#include <array>

#include "text/digit_pairs.h"
#include "text/fixed_format.h"

namespace varnel {

namespace {

constexpr std::array<std::uint64_t, 7> powersOfTen = {
    1, 10, 100, 1000, 10000, 100000, 1000000};

// How many decimal digits value has; 1 for 0.
std::size_t digitCount(std::uint64_t value) {
  std::size_t count = 1;
  while (value >= 10) {
    value /= 10;
    ++count;
  }
  return count;
}

// Padding is mostly a few blanks; up to this many are written in one copy,
// which may reach past them into the room reserved for what follows.
constexpr std::string_view blankRun = "        ";

void writeBlanks(char* start, std::size_t count) {
  if (count <= blankRun.size()) {
    std::memcpy(start, blankRun.data(), blankRun.size());
  } else {
    std::memset(start, ' ', count);
  }
}

// Writes the last count decimal digits of value so that they end at end,
// two at a time; returns where they begin.
char* writeDigitsBackward(char* end, std::uint64_t value, std::size_t count) {
  for (; count >= 2; count -= 2) {
    end -= 2;
    std::memcpy(end, &digitPairs[2 * (value % 100)], 2);
    value /= 100;
  }
  if (count == 1) *--end = static_cast<char>('0' + value % 10);
  return end;
}

}  // namespace

RowBuffer::RowBuffer(std::size_t capacity) : buffer_(capacity) {}

void RowBuffer::grow(std::size_t count) {
  buffer_.resize(std::max(2 * buffer_.size(), size_ + count));
}

void RowBuffer::appendFixedPlainly(double value, int width, int decimals) {
  scratch_.clear();
  varnel::appendFixed(scratch_, value, width, decimals);
  append(scratch_);
}

void RowBuffer::appendFixedDigits(std::uint64_t digits, bool negative,
                                  std::size_t width, std::size_t decimals) {
  const std::uint64_t scale = powersOfTen[decimals];
  const std::uint64_t whole = digits / scale;
  const std::size_t wholeDigits = digitCount(whole);
  const std::size_t length = (negative ? 1 : 0) + wholeDigits + 1 + decimals;
  const std::size_t padding = width > length ? width - length : 0;

  char* const start = room(padding + length + blankRun.size());
  writeBlanks(start, padding);
  char* const end = start + padding + length;
  char* const point = writeDigitsBackward(end, digits % scale, decimals) - 1;
  *point = '.';
  char* const first = writeDigitsBackward(point, whole, wholeDigits);
  // As in C's fixed notation, a negative value that rounds to zero keeps
  // its sign.
  if (negative) first[-1] = '-';
  size_ += padding + length;
}

void RowBuffer::appendInt(std::int32_t value, int width) {
  if (width < 0) {
    scratch_.clear();
    varnel::appendInt(scratch_, value, width);
    append(scratch_);
    return;
  }
  const bool negative = value < 0;
  // Through 64 bits, so that the lowest 32-bit value has a magnitude.
  const std::uint64_t magnitude = static_cast<std::uint64_t>(
      negative ? -static_cast<std::int64_t>(value) : value);
  const std::size_t digits = digitCount(magnitude);
  const std::size_t length = (negative ? 1 : 0) + digits;
  const std::size_t wanted = static_cast<std::size_t>(width);
  const std::size_t padding = wanted > length ? wanted - length : 0;

  char* const start = room(padding + length + blankRun.size());
  writeBlanks(start, padding);
  char* const first =
      writeDigitsBackward(start + padding + length, magnitude, digits);
  if (negative) first[-1] = '-';
  size_ += padding + length;
}

}  // namespace varnel
