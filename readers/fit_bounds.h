#ifndef VARNEL_READERS_FIT_BOUNDS_H_
#define VARNEL_READERS_FIT_BOUNDS_H_

#include <cstddef>
#include <vector>

namespace varnel {

// A temperature bound below this counts as missing: blank, zero and
// negative fields all take the file's default bound instead.
inline constexpr double missingBoundLimit = 1e-10;

// Whether bound counts as missing.
inline bool boundIsMissing(double bound) { return bound < missingBoundLimit; }

// bound, or fallback when bound counts as missing.
double boundOrDefault(double bound, double fallback);

// Entry index of the database's default bounds, 0 where the list is shorter.
double boundAt(const std::vector<double>& bounds, std::size_t index);

}  // namespace varnel

#endif  // VARNEL_READERS_FIT_BOUNDS_H_
