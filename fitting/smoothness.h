#ifndef VARNEL_FITTING_SMOOTHNESS_H_
#define VARNEL_FITTING_SMOOTHNESS_H_

namespace varnel::fitting {

// How smoothly the two ranges of a refit meet at the common temperature:
// equal Cp/R; and equal d(Cp/R)/dT; and equal d2(Cp/R)/dT2 as well.
enum class Smoothness { value, slope, curvature };

// The equalities each smoothness asks for: 1, 2 or 3.
inline int constraintCount(Smoothness smoothness) {
  return smoothness == Smoothness::value   ? 1
         : smoothness == Smoothness::slope ? 2
                                           : 3;
}

}  // namespace varnel::fitting

#endif  // VARNEL_FITTING_SMOOTHNESS_H_
