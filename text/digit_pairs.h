#ifndef VARNEL_TEXT_DIGIT_PAIRS_H_
#define VARNEL_TEXT_DIGIT_PAIRS_H_

#include <array>
#include <cstddef>

namespace varnel {

// "00" to "99", two characters each: the digits of n < 100 start at
// digitPairs[2 * n]. Writers of whole numbers copy two digits at a time.
inline constexpr std::array<char, 200> digitPairs = [] {
  std::array<char, 200> table{};
  for (std::size_t i = 0; i < 100; ++i) {
    table[2 * i] = static_cast<char>('0' + i / 10);
    table[2 * i + 1] = static_cast<char>('0' + i % 10);
  }
  return table;
}();

}  // namespace varnel

#endif  // VARNEL_TEXT_DIGIT_PAIRS_H_
