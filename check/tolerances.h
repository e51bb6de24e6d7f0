#ifndef VARNEL_CHECK_TOLERANCES_H_
#define VARNEL_CHECK_TOLERANCES_H_

#include <string_view>

#include "check/checker.h"

namespace varnel {

// Why a set of tolerances is refused, in the words varnel-check and the
// Python module both use.
inline constexpr std::string_view toleranceRefusal =
    "a tolerance must be a number of 0 or more";

// Whether every tolerance of options is a finite number of 0 or more; a
// negative or NaN tolerance would let every jump pass or none.
bool tolerancesValid(const CheckOptions& options);

}  // namespace varnel

#endif  // VARNEL_CHECK_TOLERANCES_H_
