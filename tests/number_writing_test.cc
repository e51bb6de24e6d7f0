#include "text/number_writing.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "text/number_parsing.h"

namespace varnel {
namespace {

constexpr NumberField oldCoefficient = {15, 8, 'E', 'E'};
constexpr NumberField newCoefficient = {16, 9, 'E', 'D'};
constexpr NumberField bound = {10, 3, 'f', 'E'};
constexpr NumberField commonBound = {8, 3, 'f', 'E'};

struct FieldCase {
  double value;
  NumberField field;
  const char* text;  // exactly the field's width
  bool exact;
};

TEST(NumberWriting, FieldsReadBackExactlyOrSaySo) {
  const double inf = std::numeric_limits<double>::infinity();
  const FieldCase cases[] = {
      // The field's own layout when it reads back.
      {2.56942078, oldCoefficient, " 2.56942078E+00", true},
      {-8.59741137e-05, oldCoefficient, "-8.59741137E-05", true},
      {2.501044220e4, newCoefficient, " 2.501044220D+04", true},
      {298.15, bound, "   298.150", true},
      {1000.0, commonBound, "1000.000", true},
      // Ten digits, negative, in 15 columns: fixed notation, or the
      // exponent gives up its leading zero, or the mantissa its point.
      {-1.234567891, oldCoefficient, "   -1.234567891", true},
      {-1.234567891e-5, oldCoefficient, "-1.234567891E-5", true},
      {-1.234567891e-15, oldCoefficient, "-1234567891E-24", true},
      {0.1234567890123, oldCoefficient, "0.1234567890123", true},
      {10000.0, commonBound, " 10000.0", true},
      // A three-digit exponent.
      {1.5e-100, oldCoefficient, "1.50000000E-100", true},
      {-inf, oldCoefficient, "        -1E+999", true},
      // Seventeen digits do not fit: rounded, and said so.
      {0.1 + 0.2, oldCoefficient, " 3.00000000E-01", false},
      {std::nan(""), oldCoefficient, " 0.00000000E+00", false},
  };
  for (const FieldCase& c : cases) {
    std::string text;
    EXPECT_EQ(appendNumberField(text, c.value, c.field), c.exact) << c.text;
    EXPECT_EQ(text, c.text);
    if (c.exact) {
      EXPECT_EQ(parseReal(text), c.value) << c.text;
    }
  }
}

TEST(NumberWriting, MinusZeroKeepsItsSign) {
  std::string text;
  ASSERT_TRUE(appendNumberField(text, -0.0, oldCoefficient));
  EXPECT_TRUE(std::signbit(parseReal(text))) << text;
}

TEST(NumberWriting, ShortestFloatTextIsAFloatToEveryYamlReader) {
  const std::pair<double, const char*> cases[] = {
      {1000.0, "1000.0"},
      {0.001, "0.001"},
      {1e-5, "1.0e-05"},
      {-2.25e20, "-2.25e+20"},
      {0.1 + 0.2, "0.30000000000000004"},
      {std::numeric_limits<double>::infinity(), ".inf"},
      {std::nan(""), ".nan"},
  };
  for (const auto& [value, text] : cases) {
    EXPECT_EQ(shortestFloatText(value), text);
  }
}

}  // namespace
}  // namespace varnel
