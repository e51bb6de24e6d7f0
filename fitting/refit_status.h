#ifndef VARNEL_FITTING_REFIT_STATUS_H_
#define VARNEL_FITTING_REFIT_STATUS_H_

#include <string>

namespace varnel::fitting {

// Why a species could not be refitted.
enum class RefitProblem {
  none,
  badOptions,       // a temperature option that is not a positive finite
                    // number, or significant digits outside 0 to 17
  noRange,          // no range covers any temperature
  badLowBound,      // the lowest bound, from, is not above 0 K or not finite
  emptyTarget,      // the target range [from, to] holds no temperature
  tooWide,          // the target range [from, to] is wider than
                    // maxTargetWidth
  gap,              // no range covers the temperatures between from and to
  notFinite,        // the source's Cp/R, H/RT or S/R is not finite at from
  underdetermined,  // the samples of [from, to] do not determine the fit
  fitOverflow,      // the fit of [from, to] or its values overflow a double
  brokenMeeting,    // rounded to its digits, the fit no longer meets at
                    // Tm (from)
  outOfMemory,
};

// What a refit ended with: RefitProblem::none, or the problem with the
// temperatures (K) it concerns.
struct RefitStatus {
  RefitProblem problem = RefitProblem::none;
  double from = 0.0;
  double to = 0.0;

  bool ok() const { return problem == RefitProblem::none; }
};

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
