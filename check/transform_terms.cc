#include "check/transform_terms.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <type_traits>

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
  // Held in the thread's own storage, with nothing to destroy when the
  // thread ends: a thread-local object with a destructor (a unique_ptr to
  // the table, as it was) is destroyed by MinGW's runtime after that
  // storage has been freed: it read freed memory as a pool thread ended,
  // and now and then faulted there.
  struct Memo {
    bool ready = false;
    std::array<TransformTerms, keptRanges> entries{};
  };
  static_assert(std::is_trivially_destructible_v<Memo>);
  thread_local Memo kept;
  if (!kept.ready) {
    for (TransformTerms& entry : kept.entries) entry.degree = n;  // none
    kept.ready = true;
  }
  TransformTerms& entry = kept.entries[slotOf(low, high, degree)];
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
