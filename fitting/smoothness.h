#ifndef VARNEL_FITTING_SMOOTHNESS_H_
#define VARNEL_FITTING_SMOOTHNESS_H_

#include "varnel/refit_types.h"

namespace varnel::fitting {

// The equalities each smoothness asks for: 1, 2 or 3.
inline int constraintCount(Smoothness smoothness) {
  return smoothness == Smoothness::value   ? 1
         : smoothness == Smoothness::slope ? 2
                                           : 3;
}

}  // namespace varnel::fitting

#endif  // VARNEL_FITTING_SMOOTHNESS_H_
