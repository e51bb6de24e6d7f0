/*
 * Checks the compiled fit kernels against two independent results: the term-by-term sum of
 * evaluateThermo and integrals written out by hand. Small ranges are built term by term, passed
 * through compileRange, which settles their shape, and evaluated with a TemperatureTerms made for
 * the same temperature. Results from different formulas are compared within a tolerance, while the
 * per-property kernels must equal the combined evaluation exactly. The last test looks at shape
 * selection alone, at the edges where an exponent stops qualifying for a faster shape.
 */
#include "api/fit_kernels.h"

#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>
#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "thermo/species_record.h"
#include "thermo/temperature_powers.h"

namespace varnel::kernels {
namespace {

// A range of terms {exponent, coefficient} over 200-6000 K.
FitRange rangeOf(std::initializer_list<std::pair<double, double>> terms,
                 double b1 = 0.0, double b2 = 0.0) {
  FitRange range;
  range.low = 200.0;
  range.high = 6000.0;
  // termCount serves as the next free slot, so it must start at 0. Terms keep the order given and
  // duplicates stay separate; the list must fit the arrays, as nothing here checks its length.
  for (const auto& [e, a] : terms) {
    range.exponents[static_cast<std::size_t>(range.termCount)] = e;
    range.coefficients[static_cast<std::size_t>(range.termCount)] = a;
    ++range.termCount;
  }
  range.b1 = b1;
  range.b2 = b2;
  return range;
}

// The report's own evaluation of the same range: the plain term sum.
ReducedProperties plainSum(const FitRange& fit, double kelvin) {
  SpeciesRecord record;
  TemperatureRange range;
  range.termCount = fit.termCount;
  range.tLow = fit.low;
  range.tHigh = fit.high;
  // Copies every slot, not just the termCount in use, so the evaluator sees the same unused tail
  // as the kernels.
  for (std::size_t i = 0; i < range.exponents.size(); ++i) {
    range.exponents[i] = fit.exponents[i];
    range.coefficients[i] = fit.coefficients[i];
  }
  range.enthalpyConstant = fit.b1;
  range.entropyConstant = fit.b2;
  record.ranges.push_back(range);
  ReducedProperties plain;
  // A nonzero status is reported but does not stop the test; the comparisons that follow then run
  // on whatever the evaluator left in plain.
  EXPECT_EQ(evaluateThermo(record, kelvin, plain.hOverRT, plain.sOverR,
                           plain.cpOverR),
            0);
  return plain;
}

// The bound is absolute near zero and relative for large values: a plain value of 0 allows 1e-12,
// one of 999 allows 1e-9. A purely relative bound would demand exact equality at 0.
void expectClose(double value, double plain, const char* what) {
  EXPECT_NEAR(value, plain, 1e-12 * (1.0 + std::fabs(plain)))
      << what << ": " << value << " against " << plain;
}

// Every kernel, and the per-property kernels alone, against the plain sum
// at temperatures across the range and at its bounds.
TEST(FitKernels, EachShapeMatchesThePlainTermSum) {
  struct Case {
    const char* name;
    FitRange range;
    FitShape shape;
  };
  // The near-tolerance cases guard the changeover to the logarithmic forms. At e = -1 + 2e-10 the
  // enthalpy term divides by e + 1, turning 250 into about 1.25e12, so kernel and plain sum must
  // change over at the same distance from -1 and 0 to agree.
  const Case cases[] = {
      // CH4 of GRI-Mech 3.0, lower range.
      {"7 coefficients",
       rangeOf({{0, 5.14987613E+00},
                {1, -1.36709788E-02},
                {2, 4.91800599E-05},
                {3, -4.84743026E-08},
                {4, 1.66693956E-11}},
               -1.02466476E+04, -4.64130376E+00),
       FitShape::polynomial},
      // CO of the new-form example, lower range.
      {"9 coefficients",
       rangeOf({{-2, 1.699368094E+04},
                {-1, -3.212990724E+02},
                {0, 5.871501421E+00},
                {1, -8.513171805E-03},
                {2, 1.490722307E-05},
                {3, -1.106467559E-08},
                {4, 3.074000479E-12}},
               -1.288956775E+04, -8.695167737E+00),
       FitShape::wholeExponents},
      {"terms out of order, one exponent twice",
       rangeOf({{4, 1e-12}, {1, 2e-3}, {0, 3.5}, {1, -1e-3}, {-1, 40.0}}, 7.0,
               2.0),
       FitShape::wholeExponents},
      {"a square root", rangeOf({{0, 3.0}, {0.5, 0.02}, {1, 1e-4}}, 100.0, 1.0),
       FitShape::general},
      {"logarithmic terms among general ones",
       rangeOf({{-1, 250.0}, {0, 3.0}, {1.5, 1e-6}, {-2.5, 1e5}}, -50.0, 4.0),
       FitShape::general},
      {"exponents within the tolerance of -1 and 0",
       rangeOf({{-1.0 + 5e-11, 250.0}, {-3e-11, 3.0}, {1, 1e-3}}),
       FitShape::general},
      {"exponents just beyond it",
       rangeOf({{-1.0 + 2e-10, 250.0}, {2e-10, 3.0}}), FitShape::general},
      {"no terms", rangeOf({}, 1234.0, -5.0), FitShape::polynomial},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const CompiledRange compiled = compileRange(c.range);
    EXPECT_EQ(compiled.shape, c.shape);
    for (const double kelvin : {200.0, 298.15, 300.0, 999.5, 1000.0, 2345.6,
                                3000.0, 6000.0}) {
      SCOPED_TRACE(kelvin);
      const ReducedProperties plain = plainSum(c.range, kelvin);
      const TemperatureTerms x(kelvin);
      const ReducedProperties fast = evaluateRange(compiled, x);
      expectClose(fast.cpOverR, plain.cpOverR, "Cp/R");
      expectClose(fast.hOverRT, plain.hOverRT, "H/RT");
      expectClose(fast.sOverR, plain.sOverR, "S/R");
      // The per-property kernels give the bits of the three together.
      if (c.shape == FitShape::polynomial) {
        EXPECT_EQ(polynomialCp(compiled.lanes, kelvin), fast.cpOverR);
        EXPECT_EQ(polynomialH(compiled.lanes, kelvin), fast.hOverRT);
        EXPECT_EQ(polynomialS(compiled.lanes, kelvin, x.log), fast.sOverR);
      } else if (c.shape == FitShape::wholeExponents) {
        EXPECT_EQ(wholeCp(compiled.lanes, kelvin, x.inverse), fast.cpOverR);
        EXPECT_EQ(wholeH(compiled.lanes, kelvin, x.inverse, x.log),
                  fast.hOverRT);
        EXPECT_EQ(wholeS(compiled.lanes, kelvin, x.inverse, x.log),
                  fast.sOverR);
      }
    }
  }
}

// The closed forms the folding rests on, for one term of each whole
// exponent: the divisors, and the two logarithmic limits.
TEST(FitKernels, WholeExponentsFoldIntoTheirIntegrals) {
  const double t = 1500.0;
  const double a = 2.5;
  struct Case {
    double e;
    double h;  // H/RT
    double s;  // S/R
  };
  // A term a T^e gives a T^e / (e + 1) in H/RT and a T^e / e in S/R, with ln T replacing the
  // quotient where the divisor is 0. For e = 2 that is 2.5 * 1500^2 / 3 = 1875000 and 2.5 * 1500^2
  // / 2 = 2812500.
  const Case cases[] = {
      {-2, -a / (t * t), -a / (2 * t * t)},
      {-1, a * std::log(t) / t, -a / t},
      {0, a, a * std::log(t)},
      {1, a * t / 2, a * t},
      {2, a * t * t / 3, a * t * t / 2},
      {3, a * t * t * t / 4, a * t * t * t / 3},
      {4, a * t * t * t * t / 5, a * t * t * t * t / 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.e);
    // b1 and b2 keep their default of 0, so the single term is all that contributes.
    const ReducedProperties v =
        evaluateRange(compileRange(rangeOf({{c.e, a}})), TemperatureTerms(t));
    expectClose(v.cpOverR, a * std::pow(t, c.e), "Cp/R");
    expectClose(v.hOverRT, c.h, "H/RT");
    expectClose(v.sOverR, c.s, "S/R");
  }
}

TEST(FitKernels, ShapesFollowTheExponentsInUse) {
  FitRange range = rangeOf({{0, 1.0}, {4, 1.0}});
  range.exponents[5] = 0.5;  // beyond termCount: not read
  EXPECT_EQ(shapeOf(range), FitShape::polynomial);
  // Raising the count to 6 brings slot 5 into use, and its 0.5 alone is enough to lose the
  // polynomial shape.
  range.termCount = 6;
  EXPECT_EQ(shapeOf(range), FitShape::general);
  const double inf = std::numeric_limits<double>::infinity();
  // -3 and 5 lie one step outside the whole exponents -2 to 4. 2.0000000000000004 is the next
  // double above 2, so wholeness is tested exactly, without a tolerance.
  for (const double e : {-3.0, 5.0, 2.0000000000000004, std::nan(""), inf}) {
    EXPECT_EQ(shapeOf(rangeOf({{1, 1.0}, {e, 1.0}})), FitShape::general) << e;
  }
  // Negative zero compares equal to 0 and counts as that exponent; the -2 beside it rules out the
  // polynomial shape.
  EXPECT_EQ(shapeOf(rangeOf({{-0.0, 1.0}, {-2, 1.0}})),
            FitShape::wholeExponents);
  range.termCount = 99;  // read as the most a range holds
  EXPECT_EQ(termsInUse(range), FitRange::maxTerms);
}

}  // namespace
}  // namespace varnel::kernels
