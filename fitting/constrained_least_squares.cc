#include "fitting/constrained_least_squares.h"

namespace varnel::fitting {

bool solveConstrainedLeastSquares(const SmallMatrix& a, const SmallVector& b,
                                  const SmallMatrix& c, SmallVector& x,
                                  double& residualSquares) {
  SmallMatrix reduced;  // A Z
  SmallMatrix nullSpace;
  if (c.rows() == 0) {
    reduced = a;
  } else {
    // C^T = Q [R; 0]: the last columns of Q are orthogonal to every row of C.
    const Eigen::HouseholderQR<SmallMatrix> constraints(c.transpose());
    const SmallMatrix q = constraints.householderQ();
    nullSpace = q.rightCols(a.cols() - c.rows());
    reduced = a * nullSpace;
  }

  const Eigen::ColPivHouseholderQR<SmallMatrix> factors(reduced);
  if (factors.rank() < reduced.cols()) return false;
  const SmallVector y = factors.solve(b);
  x = c.rows() == 0 ? y : SmallVector(nullSpace * y);
  residualSquares = (a * x - b).squaredNorm();
  return true;
}

}  // namespace varnel::fitting
