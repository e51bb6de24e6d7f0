#ifndef VARNEL_REFIT_TYPES_H_
#define VARNEL_REFIT_TYPES_H_

// The options of a refit to the 7-coefficient form and why one fails
// (varnel/refit.h states the problem the refit solves). Plain values: the
// refit itself and every program that offers it share them.

namespace varnel {

// How smoothly the two ranges meet at Tm: equal Cp/R; and equal
// d(Cp/R)/dT; and equal d2(Cp/R)/dT2 as well.
enum class Smoothness { value, slope, curvature };

// How Tm is chosen.
enum class CommonTemperatureRule { standard, fixed, scan };

struct RefitOptions {
  double highestTemperature = 6000.0;  // K: TH is at most this
  CommonTemperatureRule rule = CommonTemperatureRule::standard;
  double commonTemperature = 1000.0;  // K, for CommonTemperatureRule::fixed
  Smoothness smoothness = Smoothness::slope;
  int significantDigits = 0;  // 0 keeps every bit; otherwise 1 to 17
};

// Why a refit failed.
enum class RefitProblem {
  none,
  badOptions,       // a temperature that is not a positive finite number,
                    // or significantDigits outside 0 to 17
  noRange,          // no range covers any temperature
  badLowBound,      // TL (from) is not above 0 K
  emptyTarget,      // TH (to) is not above TL (from)
  tooWide,          // [from, to] is wider than 100,000 K
  gap,              // no range covers [from, to]
  notFinite,        // Cp/R, H/RT or S/R of the species is not finite at from
  underdetermined,  // the samples of [from, to] do not determine the fit
  fitOverflow,      // the fit of [from, to] or its values overflow a double
  brokenMeeting,    // rounded to its digits, the fit no longer meets at
                    // Tm (from)
  outOfMemory,
};

// A refit's outcome in detail: RefitProblem::none, or the problem and the
// temperatures (K) it concerns.
struct RefitStatus {
  RefitProblem problem = RefitProblem::none;
  double from = 0.0;
  double to = 0.0;

  bool ok() const { return problem == RefitProblem::none; }
};

}  // namespace varnel

#endif  // VARNEL_REFIT_TYPES_H_
