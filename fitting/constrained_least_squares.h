#ifndef VARNEL_FITTING_CONSTRAINED_LEAST_SQUARES_H_
#define VARNEL_FITTING_CONSTRAINED_LEAST_SQUARES_H_

#include <Eigen/Dense>

namespace varnel::fitting {

// The largest problem solved here: the unknowns of two ranges, and the rows
// of their two triangular factors. Matrices of at most this size live on
// the stack.
inline constexpr int maxSmallSize = 10;
using SmallMatrix = Eigen::Matrix<double, Eigen::Dynamic, Eigen::Dynamic,
                                  Eigen::ColMajor, maxSmallSize, maxSmallSize>;
using SmallVector =
    Eigen::Matrix<double, Eigen::Dynamic, 1, Eigen::ColMajor, maxSmallSize, 1>;

// Solves  min ||A x - b||  subject to  C x = 0  by the null-space method:
// a Householder QR of C^T gives an orthonormal basis Z of the null space of
// C, and a column-pivoting Householder QR of A Z solves min ||A Z y - b||,
// x = Z y. Nothing forms A^T A, so the condition of the problem is not
// squared. A has at most maxSmallSize rows and columns; C has as many
// columns as A and full row rank, or no rows (an unconstrained problem).
//
// Returns true and sets x and residualSquares = ||A x - b||^2; returns false,
// with x and residualSquares untouched, when A Z has lower rank than its
// columns: the rows do not determine the solution.
bool solveConstrainedLeastSquares(const SmallMatrix& a, const SmallVector& b,
                                  const SmallMatrix& c, SmallVector& x,
                                  double& residualSquares);

}  // namespace varnel::fitting

#endif  // VARNEL_FITTING_CONSTRAINED_LEAST_SQUARES_H_
