// Number conversion and rounding where a fast path could go wrong: parseReal
// against the correctly rounding conversion of the standard library, and
// formatFixed against printf's "%*.*f", on hard cases and on many random
// values. Every byte of a report rests on these two.

#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <iterator>
#include <limits>
#include <random>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "report/list_report.h"
#include "text/fixed_format.h"
#include "text/line_helpers.h"
#include "text/number_parsing.h"
#include "text/one_pass_real.h"
#include "thermo/species_record.h"

namespace varnel {
namespace {

// The correctly rounded value of a plain decimal number text (optional
// blanks, sign, digits, point, exponent with E, e, D or d).
double reference(std::string_view text) {
  std::string plain;
  for (const char c : text) {
    if (c == ' ' || c == '+') continue;  // from_chars takes neither
    plain += (c == 'D' || c == 'd') ? 'e' : c;
  }
  double value = 0.0;
  const std::from_chars_result result =
      std::from_chars(plain.data(), plain.data() + plain.size(), value);
  EXPECT_TRUE(result.ec == std::errc() ||
              result.ec == std::errc::result_out_of_range)
      << text;
  return value;
}

void expectSameBits(std::string_view text, double expected) {
  const double value = parseReal(text);
  EXPECT_EQ(std::memcmp(&value, &expected, sizeof value), 0)
      << '"' << text << "\" gives " << value << ", not " << expected;
}

// printf's rendering, the reference of formatFixed.
std::string printfFixed(double value, int width, int decimals) {
  char buffer[2048];
  std::snprintf(buffer, sizeof buffer, "%*.*f", width, decimals, value);
  return buffer;
}

void expectLikePrintf(double value, int width, int decimals) {
  EXPECT_EQ(formatFixed(value, width, decimals),
            printfFixed(value, width, decimals))
      << std::hexfloat << value << " width " << width << " decimals "
      << decimals;
}

// Cases pinned to their exact double, independent of any library.
TEST(NumberExactness, ParseRealHardCases) {
  const double maximum = std::numeric_limits<double>::max();
  const double smallestNormal = std::numeric_limits<double>::min();
  const double smallest = std::numeric_limits<double>::denorm_min();
  const double infinity = std::numeric_limits<double>::infinity();
  struct Case {
    const char* text;
    double value;
  };
  const Case cases[] = {
      // Short mantissas with exponents at the edge of exact powers of ten.
      {"2.56942078E+00", 2.56942078},
      {"9007199254740992e22", 9007199254740992e22},
      {"9007199254740992e-22", 9007199254740992e-22},
      {"1e22", 1e22},
      {"1e23", 1e23},  // 10^23 is no double
      {"1e-22", 1e-22},
      {"1e-23", 1e-23},
      // Around 2^53, where integers stop being exact.
      {"9007199254740991", 0x1.fffffffffffffp+52},
      {"9007199254740993", 0x1p+53},               // tie, to even
      {"9007199254740995", 0x1.0000000000002p+53},  // tie, to even
      {"999999999999999999", 999999999999999999.0},
      {"9999999999999999999", 9999999999999999999.0},
      {"0000000000000000000001", 1.0},
      {"1000000000000000000000", 1e21},
      {"1.000000000000000000000", 1.0},
      // Ties and long mantissas.
      {"1.00000000000000011102230246251565404236316680908203125", 1.0},
      {"1.00000000000000011102230246251565404236316680908203126",
       0x1.0000000000001p+0},
      {"0.1000000000000000055511151231257827021181583404541015625", 0.1},
      {"2.675", 2.675},
      {"0.125", 0.125},
      // Near the limits.
      {"1.7976931348623157e308", maximum},
      {"1.7976931348623158e308", maximum},
      {"1.7976931348623159e308", infinity},
      {"2.2250738585072014e-308", smallestNormal},
      {"2.2250738585072011e-308", 0x0.fffffffffffffp-1022},  // below the midpoint
      {"4.9406564584124654e-324", smallest},
      {"2.4703282292062328e-324", smallest},  // just above half: up
      {"2.4703282292062327e-324", 0.0},       // just below half: down
      {"-1e-400", -0.0},
      // The exponent forms of the data files.
      {" 5.006608890D+03", 5006.608890},
      {"-9.971670260D-13", -9.971670260e-13},
      {"1.48308754-03", 1.48308754e-3},
      {"-0.00000000E+00", -0.0},
  };
  for (const Case& c : cases) expectSameBits(c.text, c.value);
}

// Decimal texts of every length up to 25 digits, points anywhere and
// exponents around the exact range: inside and across every limit of a
// short path, compared with the standard conversion.
TEST(NumberExactness, ParseRealMatchesCorrectRoundingOnRandomTexts) {
  std::mt19937_64 random(20240917);
  for (int n = 0; n < 200000; ++n) {
    const int digitCount = 1 + static_cast<int>(random() % 25);
    std::string text;
    if (random() % 2) text += '-';
    const int point = static_cast<int>(random() % (digitCount + 1));
    for (int i = 0; i < digitCount; ++i) {
      if (i == point) text += '.';
      // Runs of nines and zeros reach the carries and the ties.
      const std::uint64_t kind = random() % 8;
      text += kind == 0 ? '9' : kind == 1 ? '0' : static_cast<char>('0' + random() % 10);
    }
    if (random() % 4 != 0) {
      text += "EeDd"[random() % 4];
      const int exponent = static_cast<int>(random() % 81) - 40;
      text += exponent < 0 ? '-' : '+';
      text += std::to_string(std::abs(exponent));
    }
    expectSameBits(text, reference(text));
    if (HasFailure()) return;
  }
}

// Doubles of all magnitudes written as the data files write them (9 or 10
// significant digits, E or D) and with all 17 digits.
TEST(NumberExactness, ParseRealMatchesCorrectRoundingOnWrittenDoubles) {
  std::mt19937_64 random(1998);
  char buffer[512];
  for (int n = 0; n < 100000; ++n) {
    double value = 0.0;
    const std::uint64_t bits = random();
    std::memcpy(&value, &bits, sizeof value);
    if (!std::isfinite(value)) continue;
    // Half of them in the range coefficients have.
    if (n % 2) {
      int exponent = 0;
      value = std::ldexp(std::frexp(value, &exponent),
                         static_cast<int>(random() % 120) - 60);
    }
    for (const char* format : {"%15.8E", "%16.9E", "%.17g", "%.3f"}) {
      std::snprintf(buffer, sizeof buffer, format, value);
      expectSameBits(buffer, reference(buffer));
      std::string fortran = buffer;
      for (char& c : fortran) {
        if (c == 'E') c = 'D';
      }
      expectSameBits(fortran, reference(buffer));
    }
    if (HasFailure()) return;
  }
}

bool sameBits(double a, double b) {
  return std::memcmp(&a, &b, sizeof a) == 0;
}

// The one-pass reading must give what the general reading gives whenever
// it answers, and parseReal must give it always. Fields are made of the
// pieces a number has, and of bytes next to them that no number has, at
// every length and position, so that the fast path meets each of its
// limits: blanks and tabs, digit runs across its eight-digit step and its
// 19-digit limit, bytes next to '0' and '9', exponents without digits and
// with many, garbage after the number.
TEST(NumberExactness, OnePassReadingAgreesWithTheGeneralOne) {
  const std::string_view pieces[] = {
      " ", " ", "  ", "\t", "-", "+", ".", "0", "00000000", "1", "5", "9",
      "12345678", "99999999", "0123456", "E", "e", "D", "d", "E+", "D-", "e-",
      "+0", "-05", "22", "23", "308", "4000", "x", "/", ":", "\xb5", "*"};
  // Digit counts at the limit of 64 bits, where a sum could wrap round to
  // a small number: 2^64 has 20 digits.
  const std::string_view edges[] = {
      "18446744073709551616", "1844674407370955161.6", "18446744073709551617e-3",
      "0000000000000000009007199254740993", "9999999999999999999",
      "999999999999999999.9", "1.2345678901234567890", "12345678.12345678",
      "1.23456789D-14", "1.23456780D-14", "1e9999", "1e-9999", "1E+0022",
  };
  std::mt19937_64 random(90904);
  std::size_t onePass = 0;
  for (int n = 0; n < 400000; ++n) {
    std::string field;
    if (static_cast<std::size_t>(n) < std::size(edges)) {
      field = edges[n];
    } else {
      const int count = static_cast<int>(random() % 9);
      for (int i = 0; i < count; ++i) {
        field += pieces[random() % std::size(pieces)];
      }
    }
    const double general = parseRealGeneral(field);
    double fast = 0.0;
    if (parseRealOnePass(field, fast)) {
      ++onePass;
      ASSERT_TRUE(sameBits(fast, general))
          << '"' << field << "\" gives " << fast << ", not " << general;
    }
    ASSERT_TRUE(sameBits(parseReal(field), general)) << '"' << field << '"';
  }
  // The comparison means something only if the fast path answered often.
  EXPECT_GT(onePass, 100000u);
}

// The fields of the data files take the fast path.
TEST(NumberExactness, OnePassReadingTakesTheUsualFields) {
  const char* const fields[] = {
      " 2.56942078E+00", "-8.59741137E-05", " 5.006608890D+03",
      " 0.000000000D+00", "    200.000", " -2.0", "  0.0", "1.48308754-03",
      "  1.00", " 107.8682000", "     284900.000", "         6197.428",
      "   1000.000"};
  for (const char* field : fields) {
    double value = 0.0;
    EXPECT_TRUE(parseRealOnePass(field, value)) << field;
    EXPECT_TRUE(sameBits(value, parseRealGeneral(field))) << field;
  }
}

TEST(NumberExactness, FormatFixedHardCases) {
  const double values[] = {
      // Ties of the exact binary value: even digit kept.
      0.125, 0.375, 0.625, 0.875, 1.125, 2.5, 0.5, 1.5,
      // Decimal ties that are not binary ones: the exact value decides.
      2.675, 1.005, 1.015, 1.025, 0.045, 8.345, 1234.565,
      // One step either side of them.
      std::nextafter(0.125, 0.0), std::nextafter(0.125, 1.0),
      std::nextafter(2.675, 0.0), std::nextafter(2.675, 3.0),
      // Signs of zero and of values that round to zero.
      0.0, -0.0, -0.001, -0.004999, -0.005, -0.0051, 5e-324, -5e-324,
      // Where a scaled product stops being exact, and beyond.
      45035996273704.96, 45035996273704.955, 4503599627370.4955,
      9007199254740993.0, 1e15 + 0.125, 1e17, 1e22, 1e23,
      std::numeric_limits<double>::max(), -std::numeric_limits<double>::max(),
      std::numeric_limits<double>::min(),
      // Report-like values.
      -929.0123, 414.385, 137.835, 8.3144626, -110.525, 29.124999999999996,
  };
  for (const double value : values) {
    for (const int decimals : {0, 1, 2, 3, 6, 7, 17}) {
      for (const int width : {0, 7, 8}) {
        expectLikePrintf(value, width, decimals);
        expectLikePrintf(-value, width, decimals);
      }
    }
  }
}

TEST(NumberExactness, FormatFixedMatchesPrintfOnRandomDoubles) {
  std::mt19937_64 random(1074);
  for (int n = 0; n < 300000; ++n) {
    double value = 0.0;
    switch (n % 4) {
      case 0: {  // any bit pattern, rarely
        if (n % 64 != 0) continue;
        const std::uint64_t bits = random();
        std::memcpy(&value, &bits, sizeof value);
        if (!std::isfinite(value)) continue;
        break;
      }
      case 1:  // the magnitudes of report values
        value = std::ldexp(static_cast<double>(random() >> 11), -53) * 4000.0 - 2000.0;
        break;
      case 2: {  // next to a decimal tie of two places
        const double tie = (static_cast<double>(random() % 2000000) + 0.5) / 100.0;
        value = tie;
        const int steps = static_cast<int>(random() % 5);
        for (int i = 0; i < steps; ++i) {
          value = std::nextafter(value, random() % 2 ? 0.0 : 1e9);
        }
        break;
      }
      default:  // all scales
        value = std::ldexp(static_cast<double>(random() >> 11),
                           static_cast<int>(random() % 130) - 110);
        break;
    }
    if (random() % 2) value = -value;
    expectLikePrintf(value, 7, 2);
    expectLikePrintf(value, 0, 1 + static_cast<int>(random() % 7));
    if (HasFailure()) return;
  }
}

// The evaluation keeps the powers of the temperatures it meets. Every term
// must still carry the bits std::pow gives, for whole exponents and for
// those a hair away from one, in any order, with more temperatures in turn
// than are kept.
TEST(NumberExactness, EvaluationTermsCarryTheBitsOfStdPow) {
  const double exponents[] = {0.0,  1e-16, -1e-16, -0.0, 2.0,
                              2.0000000000000004, -2.0, -1.9999999999999998,
                              4.0,  3.9999999999999996, 0.5, -1.0, -3.0,
                              5.0,  3.0,  1.0, 1e-300};
  const double temperatures[] = {298.15, 300.0, 400.0, 500.0, 600.0, 800.0,
                                 1000.0, 1500.0, 1234.5, 0.015625, 20000.0};
  SpeciesRecord record;
  TemperatureRange& range = record.ranges.emplace_back();
  range.tLow = 0.0;
  range.tHigh = 1e9;
  range.termCount = 1;
  range.coefficients[0] = 1.0;
  for (int round = 0; round < 2; ++round) {
    for (const double t : temperatures) {
      for (const double e : exponents) {
        range.exponents[0] = e;
        double hOverRT = 0.0;
        double sOverR = 0.0;
        double cpOverR = 0.0;
        ASSERT_EQ(evaluateThermo(record, t, hOverRT, sOverR, cpOverR), 0);
        // Through volatile, so the compiler cannot work the power out
        // itself with other rounding.
        volatile double base = t;
        volatile double exponent = e;
        const double expected = std::pow(base, exponent);
        EXPECT_EQ(std::memcmp(&cpOverR, &expected, sizeof expected), 0)
            << std::hexfloat << "T " << t << " e " << e << ": " << cpOverR
            << " for " << expected;
      }
    }
  }
}

}  // namespace
}  // namespace varnel
