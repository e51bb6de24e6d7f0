#ifndef VARNEL_FITTING_REFIT_STATUS_H_
#define VARNEL_FITTING_REFIT_STATUS_H_

#include <string>

#include "varnel/refit_types.h"

namespace varnel::fitting {

// The problem and its temperatures are varnel::RefitStatus's.

// The widest target range a refit samples, K: 100,001 samples at most.
inline constexpr double maxTargetWidth = 100000.0;

// A temperature as messages show it, in the fewest digits up to six:
// 200, 298.15, 20000.
std::string kelvinText(double temperature);

// The reason in words, to follow "left out: " or a species name, e.g.
// "its ranges leave 1000-1200 K uncovered". Empty for RefitProblem::none.
// May throw std::bad_alloc.
std::string describeRefitStatus(const RefitStatus& status);

}  // namespace varnel::fitting

#endif  // VARNEL_FITTING_REFIT_STATUS_H_
