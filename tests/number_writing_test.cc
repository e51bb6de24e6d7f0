#include "text/number_writing.h"
#include "text/repeated_number_fields.h"
#include "text/short_number_field.h"

#include <gtest/gtest.h>

#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <random>
#include <vector>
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
      // A bound whose fixed notation runs past any buffer of digits.
      {1e62, bound, "   1.0E+62", true},
      {1e100, bound, "  1.0E+100", true},
      // A three-digit exponent.
      {1.5e-100, oldCoefficient, "1.50000000E-100", true},
      {-inf, oldCoefficient, "        -1E+999", true},
      // Seventeen digits do not fit: rounded, and said so.
      {0.1 + 0.2, oldCoefficient, " 3.00000000E-01", false},
      {std::nan(""), oldCoefficient, " 0.00000000E+00", false},
  };
  for (const FieldCase& c : cases) {
    std::string text(c.field.width, '?');
    EXPECT_EQ(writeNumberField(c.value, c.field, text.data()), c.exact)
        << c.text;
    EXPECT_EQ(text, c.text);
    if (c.exact) {
      EXPECT_EQ(parseReal(text), c.value) << c.text;
    }
  }
}

TEST(NumberWriting, MinusZeroKeepsItsSign) {
  std::string text(oldCoefficient.width, '?');
  ASSERT_TRUE(writeNumberField(-0.0, oldCoefficient, text.data()));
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

namespace varnel {
namespace {

// The layout as a general conversion writes it: correctly rounded.
std::string generalLayout(double value, const NumberField& field) {
  char buffer[64];
  const auto end =
      std::to_chars(buffer, buffer + sizeof buffer, value,
                    field.conversion == 'f' ? std::chars_format::fixed
                                            : std::chars_format::scientific,
                    field.precision)
          .ptr;
  std::string text(buffer, end);
  for (char& c : text) {
    if (c == 'e') c = field.exponentLetter;
  }
  return text;
}

TEST(ShortNumberField, SameTextAsTheGeneralWayAndExact) {
  const NumberField fields[] = {
      {16, 9, 'E', 'D'}, {15, 8, 'E', 'E'}, {11, 3, 'f', 'E'}};
  std::mt19937_64 random(20261220);
  std::vector<double> values = {0.0,     -0.0,   1.0,     9.9999999995e5,
                                1e-5,    0.1,    298.15,  -745.375,
                                1e22,    1e-300, 5e-324,  1.7976931348623157e308,
                                0.1 + 0.2, 123456.7895, 999999999.9995};
  // Decimals of up to ten digits over the exponents thermo files use, and
  // doubles of all 17 digits.
  for (int i = 0; i < 20000; ++i) {
    const auto digits = static_cast<double>(random() % 10000000000ULL);
    const int exponent = static_cast<int>(random() % 41) - 25;
    values.push_back((random() % 2 ? -1 : 1) *
                     std::stod(std::to_string(static_cast<long long>(digits)) +
                               "e" + std::to_string(exponent)));
    values.push_back(std::ldexp(static_cast<double>(random() >> 11),
                                static_cast<int>(random() % 200) - 100));
  }
  std::size_t shortWay = 0;
  for (const NumberField& field : fields) {
    for (const double value : values) {
      char out[32];
      const std::size_t length = shortNumberField(value, field, out);
      if (length == 0) continue;
      ++shortWay;
      const std::string text(out, length);
      ASSERT_EQ(text, generalLayout(value, field)) << value;
      ASSERT_EQ(std::bit_cast<std::uint64_t>(parseReal(text)),
                std::bit_cast<std::uint64_t>(value))
          << text;
    }
  }
  // The short way takes the usual numbers: the ten-digit decimals at least.
  EXPECT_GT(shortWay, values.size() / 2);
}

// The table of texts gives what writeNumberField gives, over values that
// share slots, both zeros, fields of the same width and other layouts,
// values written again after others took their slot, and fields too
// narrow for a value.
TEST(RepeatedNumberFields, SameTextAndResultAsTheDirectWay) {
  const NumberField fields[] = {newCoefficient, oldCoefficient, bound,
                                commonBound,    {5, 1, 'f', 'E'},
                                {10, 3, 'E', 'E'}, {3, 0, 'f', 'E'}};
  const double values[] = {0.0,   -0.0,   1.0,   2.0,  3.0,   4.0,    -1.0,
                           -2.0,  200.0,  300.0, 1000.0, 6000.0, 20000.0,
                           1e9,   -1e9,   2e9,   0.5,    298.15, 12345678.0,
                           1e300, std::numeric_limits<double>::infinity(),
                           std::numeric_limits<double>::quiet_NaN()};
  RepeatedNumberFields repeated;
  for (int pass = 0; pass < 3; ++pass) {
    for (const NumberField& field : fields) {
      for (const double value : values) {
        char direct[32];
        char fromTable[32];
        const bool exact = writeNumberField(value, field, direct);
        EXPECT_EQ(repeated.write(value, field, fromTable), exact) << value;
        EXPECT_EQ(std::string(fromTable, field.width),
                  std::string(direct, field.width))
            << value << " in " << field.width;
      }
    }
  }
}

}  // namespace
}  // namespace varnel
