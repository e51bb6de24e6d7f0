#ifndef VARNEL_CHECK_ROOT_FREE_INTERVAL_H_
#define VARNEL_CHECK_ROOT_FREE_INTERVAL_H_

#include <span>

namespace varnel {

// Whether the polynomial with coefficients p (ascending degree, at most 24)
// has no root in the open interval (low, high), 0 < low < high, proven by
// Descartes' rule of signs on (1 + y)^d p((low + high y) / (1 + y)), whose
// roots in (0, inf) are those of p in (low, high): no sign change among its
// coefficients, none of which is within rounding of zero. false when p may
// have a root there.
//
// Saves the eigenvalue solve of the exact Cp minimum on nearly every range
// of a real file: a fit's slope keeps its sign over most ranges, and the
// test costs a few hundred multiplications where the solve costs some
// thousands (figures in bench/README.md).
bool provablyRootFree(std::span<const double> p, double low, double high);

}  // namespace varnel

#endif  // VARNEL_CHECK_ROOT_FREE_INTERVAL_H_
