#include "check/transform_terms.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <memory>
#include <new>

namespace varnel {

namespace {

// The ranges kept on each thread, by a hash of their bounds and degree: a
// real file has some hundred distinct bounds, a few of them on most of its
// fits (200,000-species files: the old form 119, the new form 324, of which
// 128 entries keep over nine in ten of the calls).
constexpr std::size_t keptRanges = 128;

std::size_t slotOf(double low, double high, std::size_t degree) {
  std::uint64_t key = std::bit_cast<std::uint64_t>(low) * 0x9E3779B97F4A7C15u;
  key ^= std::bit_cast<std::uint64_t>(high) + degree;
  key *= 0xBF58476D1CE4E5B9u;
  return static_cast<std::size_t>(key >> 57) % keptRanges;
}

}  // namespace

void multiplyByLinear(double* poly, std::size_t degree, double a, double b) {
  for (std::size_t j = degree + 1; j > 0; --j) {
    poly[j] = poly[j] * a + poly[j - 1] * b;
  }
  poly[0] *= a;
}

void transformTerm(const double* rising, std::size_t k, std::size_t degree,
                   double* term) {
  std::copy(rising, rising + degree + 1, term);
  for (std::size_t i = k; i < degree; ++i) multiplyByLinear(term, i, 1.0, 1.0);
}

const TransformTerms* transformTermsMemo(double low, double high,
                                         std::size_t degree) {
  constexpr std::size_t n = mostKeptTransformCoefficients;
  if (degree + 1 > n) return nullptr;
  using Table = std::array<TransformTerms, keptRanges>;
  // On the heap, made at the first call on each thread; without the memory
  // for it the terms are made anew at each call, as the caller does then.
  thread_local std::unique_ptr<Table> kept;
  if (kept == nullptr) {
    kept.reset(new (std::nothrow) Table);
    if (kept == nullptr) return nullptr;
    for (TransformTerms& entry : *kept) entry.degree = n;  // none
  }
  TransformTerms& entry = (*kept)[slotOf(low, high, degree)];
  if (entry.low == low && entry.high == high && entry.degree == degree) {
    return &entry;
  }
  entry.low = low;
  entry.high = high;
  entry.degree = degree;
  // (low + high y)^k, one factor more for each k, as descartesRootBound
  // makes it.
  std::array<double, n + 1> rising{};
  rising[0] = 1.0;
  std::array<double, n + 1> term{};
  for (std::size_t k = 0; k <= degree; ++k) {
    if (k > 0) multiplyByLinear(rising.data(), k - 1, low, high);
    transformTerm(rising.data(), k, degree, term.data());
    std::copy(term.begin(), term.begin() + degree + 1, entry.terms[k].begin());
  }
  return &entry;
}

}  // namespace varnel
