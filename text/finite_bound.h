#ifndef VARNEL_TEXT_FINITE_BOUND_H_
#define VARNEL_TEXT_FINITE_BOUND_H_

#include <cstddef>
#include <string_view>

namespace varnel {

// Whether a decimal number is certainly finite as a double, from the count
// of digits before its point and its exponent's text (an optional sign and
// digits; empty for none): its magnitude is below 10^(digits + exponent),
// and below 10^308 a double is finite. Spares a full read of every number
// only to see that it is not infinite; false means "read it to know".
constexpr bool certainlyFinite(std::size_t integerDigits,
                               std::string_view exponent) {
  constexpr long long largestSafe = 308;
  std::size_t i = 0;
  bool negative = false;
  if (i < exponent.size() && (exponent[i] == '+' || exponent[i] == '-')) {
    negative = exponent[i] == '-';
    ++i;
  }
  long long value = 0;
  for (; i < exponent.size(); ++i) {
    value = value * 10 + (exponent[i] - '0');
    if (value > largestSafe * 10) return false;  // far out: read it
  }
  const long long digits = static_cast<long long>(integerDigits);
  if (digits > largestSafe) return false;
  return digits + (negative ? -value : value) <= largestSafe;
}

}  // namespace varnel

#endif  // VARNEL_TEXT_FINITE_BOUND_H_
