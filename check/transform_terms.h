#ifndef VARNEL_CHECK_TRANSFORM_TERMS_H_
#define VARNEL_CHECK_TRANSFORM_TERMS_H_

// The terms of Descartes' transform on a range, kept per thread for the
// ranges met: descartesRootBound (check/root_free_interval.h) built
// them anew on every call, though they depend on the range's bounds and
// the degree alone, and nearly every fit of a file shares its ranges'
// bounds with many others (200 to 1000 K, 1000 to 6000 K). Built once, a
// bound costs the sums of its coefficients times them alone; it was the
// checker's largest single cost (figures in bench/README.md). The terms
// are made by the same operations in the same order as before, so the
// bounds are the same to the last bit.

#include <array>
#include <cstddef>

namespace varnel {

// The most coefficients of a polynomial whose terms are kept: those of the
// Cp/R of the new form's seven exponents, -2 to 4, and fewer.
inline constexpr std::size_t mostKeptTransformCoefficients = 7;

// For a polynomial of `degree` on (low, high): terms[k][j] is coefficient
// j of (low + high y)^k (1 + y)^(degree - k), for k, j up to degree.
struct TransformTerms {
  double low = 0.0;
  double high = 0.0;
  std::size_t degree = 0;
  std::array<std::array<double, mostKeptTransformCoefficients>,
             mostKeptTransformCoefficients>
      terms{};
};

// Coefficients 0 to degree of (low + high y)^k (1 + y)^(degree - k) into
// term (at least degree + 2 long), rising holding those of
// (low + high y)^k and left as it was: the one way they are made.
void transformTerm(const double* rising, std::size_t k, std::size_t degree,
                   double* term);

// Multiplies poly, of the given degree, by (a + b y), in place (it must
// have room for one coefficient more).
void multiplyByLinear(double* poly, std::size_t degree, double a, double b);

// The terms for (low, high, degree), made anew only when this thread's
// memo does not hold them; nullptr when degree + 1 is more than
// mostKeptTransformCoefficients.
// Valid until the thread's next call.
const TransformTerms* transformTermsMemo(double low, double high,
                                         std::size_t degree);

}  // namespace varnel

#endif  // VARNEL_CHECK_TRANSFORM_TERMS_H_
