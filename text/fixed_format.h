#ifndef VARNEL_TEXT_FIXED_FORMAT_H_
#define VARNEL_TEXT_FIXED_FORMAT_H_

#include <cstdint>
#include <string>

namespace varnel {

// value in fixed-point notation with decimals digits after the point, rounded
// to nearest, right-aligned in at least width characters, never truncated:
// the same text as C's "%*.*f" conversion, independent of locale.
// Non-finite values read inf, -inf, nan and -nan (sign bit set) on every
// platform.
std::string formatFixed(double value, int width, int decimals);

// value in decimal, right-aligned in at least width characters.
std::string formatInt(std::int32_t value, int width);

// The two formatters appending to out, for building rows without temporaries.
void appendFixed(std::string& out, double value, int width, int decimals);
void appendInt(std::string& out, std::int32_t value, int width);

}  // namespace varnel

#endif  // VARNEL_TEXT_FIXED_FORMAT_H_
