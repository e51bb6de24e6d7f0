#include "check/root_free_interval.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

namespace varnel {
namespace {

// The coefficients of the product of (x - r) over the roots, times scale.
std::vector<double> withRoots(const std::vector<double>& roots,
                              double scale = 1.0) {
  std::vector<double> p = {scale};
  for (const double r : roots) {
    std::vector<double> next(p.size() + 1, 0.0);
    for (std::size_t i = 0; i < p.size(); ++i) {
      next[i + 1] += p[i];
      next[i] -= r * p[i];
    }
    p = next;
  }
  return p;
}

double valueAt(const std::vector<double>& p, double x) {
  double value = 0.0;
  for (std::size_t k = p.size(); k > 0; --k) value = value * x + p[k - 1];
  return value;
}

// The plain way: a sign change or a zero of p on a dense grid of
// [low, high].
bool changesSignOnAGrid(const std::vector<double>& p, double low,
                        double high) {
  constexpr int points = 100000;
  int sign = 0;
  for (int j = 1; j < points; ++j) {
    const double x = low + (high - low) * j / points;
    const double value = valueAt(p, x);
    const int here = value > 0 ? 1 : value < 0 ? -1 : 0;
    if (here == 0 || (sign != 0 && here != sign)) return true;
    sign = here;
  }
  return false;
}

TEST(RootFreeInterval, BoundsTheRootsInTheInterval) {
  struct Case {
    const char* label;
    std::vector<double> p;
    int bound;  // what the rule must say; -1 when it cannot tell
  };
  const Case cases[] = {
      {"roots outside on both sides", withRoots({0.1, 2.0, 3.0}), 0},
      {"complex roots only", {1.0, 0.0, 1.0}, 0},
      {"a root inside", withRoots({0.5}), 1},
      {"a root just inside the low bound", withRoots({0.2 + 1e-9}), 1},
      {"a root just inside the high bound", withRoots({1.0 - 1e-9}), 1},
      {"two roots 1e-6 apart", withRoots({0.6, 0.6 + 1e-6}), 2},
      {"a double root inside", withRoots({0.7, 0.7}), 2},
      {"a double root at the bound", withRoots({1.0, 1.0}), -1},
      {"three roots inside", withRoots({0.3, 0.5, 0.9}, -2.5), 3},
      {"zero", {0.0, 0.0}, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    const int bound = descartesRootBound(c.p, 0.2, 1.0);
    EXPECT_EQ(bound, c.bound);
    if (bound == 0) {
      EXPECT_FALSE(changesSignOnAGrid(c.p, 0.2, 1.0));
    }
    // Exactly one root: p has opposite signs at the bounds.
    if (bound == 1) {
      EXPECT_LT(valueAt(c.p, 0.2) * valueAt(c.p, 1.0), 0.0);
    }
  }
}

TEST(RootFreeInterval, ProvesTheSlopesOfRealFitsFree) {
  // Slopes of Cp/R of the shape the check meets, in x = T / tHigh: an
  // old-form cubic and a new-form slope (exponents -3 to 3 times x^3),
  // whose roots lie outside the range.
  const std::vector<double> rising = withRoots({-0.4, 1.7, 2.9}, 1e-3);
  const std::vector<double> newForm =
      withRoots({-0.5, -0.1, 0.05, 1.3, 1.8, 4.0}, 3.0);
  EXPECT_EQ(descartesRootBound(rising, 0.2, 1.0), 0);
  EXPECT_EQ(descartesRootBound(newForm, 0.2, 1.0), 0);
  EXPECT_FALSE(changesSignOnAGrid(newForm, 0.2, 1.0));
}

// Threads that use the memos a fit check keeps per thread and end, one
// after another, each get the bounds the first thread got. A thread-local
// memo with a destructor (a unique_ptr) was destroyed by MinGW's runtime
// after its storage had been freed, as each such thread ended; under Wine
// that faulted only now and then, so the static_asserts beside the memos
// (check/transform_terms.cc, check/powers_memo.h) are what keep a
// destructor out, and this runs the ending threads on every build.
TEST(RootFreeInterval, ThreadsThatUseTheMemosEndCleanly) {
  const std::vector<double> p = withRoots({-0.4, 1.7, 2.9}, 1e-3);
  auto bounds = [&] {
    std::vector<int> all;
    for (int i = 0; i < 40; ++i) {
      all.push_back(descartesRootBound(p, 0.05 + 0.01 * i, 1.0));
    }
    return all;
  };
  const std::vector<int> first = bounds();
  for (int t = 0; t < 200; ++t) {
    std::vector<int> elsewhere;
    std::thread([&] { elsewhere = bounds(); }).join();
    ASSERT_EQ(elsewhere, first) << "thread " << t;
  }
}

// The terms of the transform are kept per range and thread
// (check/transform_terms.h): bounds asked for again, after many other
// ranges and degrees have taken the memo's places, or first on another
// thread, are those given the first time.
TEST(RootFreeInterval, BoundsAskedForAgainAreTheSame) {
  const std::vector<std::vector<double>> polynomials = {
      withRoots({0.5}),
      withRoots({0.3, 0.9}),
      withRoots({-0.4, 1.7, 2.9}, 1e-3),
      withRoots({-0.5, -0.1, 0.05, 1.3, 1.8, 4.0}, 3.0),
      withRoots({0.25, 0.35, 0.45, 0.55, 0.65, 0.75, 0.85, 0.95}),
  };
  auto lowOf = [](int i) { return 0.051 + 0.00149 * i; };
  constexpr int lows = 600;
  auto bounds = [&] {
    std::vector<int> all;
    for (int i = 0; i < lows; ++i) {
      for (const std::vector<double>& p : polynomials) {
        all.push_back(descartesRootBound(p, lowOf(i), 1.0));
      }
    }
    return all;
  };
  const std::vector<int> first = bounds();
  EXPECT_EQ(bounds(), first);
  std::vector<int> elsewhere;
  std::thread([&] { elsewhere = bounds(); }).join();
  EXPECT_EQ(elsewhere, first);
  // A bound it can trust counts the roots inside but for an even number,
  // so it is odd exactly where p has opposite signs at the ends (no low
  // here is a root).
  for (int i = 0; i < lows; ++i) {
    for (std::size_t k = 0; k < polynomials.size(); ++k) {
      const std::vector<double>& p = polynomials[k];
      const int bound = first[static_cast<std::size_t>(i) * polynomials.size() + k];
      if (bound < 0) continue;
      EXPECT_EQ(bound % 2 == 1, valueAt(p, lowOf(i)) * valueAt(p, 1.0) < 0)
          << "polynomial " << k << ", low " << lowOf(i);
    }
  }
}

}  // namespace
}  // namespace varnel
