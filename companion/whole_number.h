#ifndef VARNEL_COMPANION_WHOLE_NUMBER_H_
#define VARNEL_COMPANION_WHOLE_NUMBER_H_

// The whole-number options of the companion programs (-j, --max-findings),
// read from their text so that a refusal says the allowed range in words,
// where CLI11's own range check would print it as floating-point numbers of
// some 300 digits.

#include <cstdint>
#include <limits>
#include <string>
#include <string_view>

namespace varnel {

// Reads text, the value of option, as a whole number from least to most:
// decimal digits alone, no sign or blanks (a leading 0 is not octal).
// Returns an empty text and sets value when it is one; otherwise the
// refusal, with value left as it was:
//   "--jobs: 0 is not a whole number from 1 to 1024"
//   "--max-findings: x is not a whole number of 1 or more"
// (the second form when most is the largest value the option's type holds).
std::string readWholeNumber(std::string_view option, std::string_view text,
                            std::uintmax_t least, std::uintmax_t most,
                            std::uintmax_t typeMost, std::uintmax_t& value);

// The same into an unsigned integer type T, most defaulting to T's largest.
template <typename T>
std::string readWholeNumber(std::string_view option, std::string_view text,
                            T least, T& value,
                            T most = std::numeric_limits<T>::max()) {
  std::uintmax_t read = 0;
  std::string refusal = readWholeNumber(option, text, least, most,
                                        std::numeric_limits<T>::max(), read);
  if (refusal.empty()) value = static_cast<T>(read);
  return refusal;
}

}  // namespace varnel

#endif  // VARNEL_COMPANION_WHOLE_NUMBER_H_
