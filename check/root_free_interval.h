#ifndef VARNEL_CHECK_ROOT_FREE_INTERVAL_H_
#define VARNEL_CHECK_ROOT_FREE_INTERVAL_H_

#include <span>

namespace varnel {

// Descartes' bound on the roots of the polynomial with coefficients p
// (ascending degree, at most 24) in the open interval (low, high),
// 0 < low < high: the sign changes among the coefficients of
// (1 + y)^d p((low + high y) / (1 + y)), whose roots in (0, inf) are those
// of p in (low, high). The roots there number the bound less an even
// number: 0 proves there are none, 1 that there is exactly one. -1 when a
// coefficient is within rounding of zero, so that the bound cannot be
// trusted.
//
// Saves the eigenvalue solve of the exact Cp minimum on nearly every range
// of a real file: a fit's slope keeps its sign over most ranges, or changes
// it once, and the bound costs a few hundred multiplications where the
// solve costs some thousands (figures in bench/README.md).
int descartesRootBound(std::span<const double> p, double low, double high);

}  // namespace varnel

#endif  // VARNEL_CHECK_ROOT_FREE_INTERVAL_H_
