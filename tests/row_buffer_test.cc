/*
 * Compares RowBuffer with the plain string formatters, which serve as the reference. Both passes
 * each piece to the two sides with the same arguments, so a difference in rounding, padding, sign
 * or growth leaves the texts unequal. The first test tries edge values one by one, the second
 * strings random rows together in one buffer, and the last checks against literal strings how text
 * is cut and the buffer reused.
 */
#include "text/row_buffer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <random>
#include <string>

#include "text/fixed_format.h"

namespace varnel {
namespace {

// Appends the same pieces to a row buffer and, the plain way, to a string;
// both texts must stay equal.
class Both {
 public:
  // Only the row buffer gets the capacity; the tests keep it small so that appends must grow it.
  explicit Both(std::size_t capacity) : row_(capacity) {}
  void fixed(double value, int width, int decimals) {
    row_.appendFixed(value, width, decimals);
    appendFixed(plain_, value, width, decimals);
  }
  void integer(std::int32_t value, int width) {
    row_.appendInt(value, width);
    appendInt(plain_, value, width);
  }
  void text(std::string_view text) {
    row_.append(text);
    plain_ += text;
  }
  void blanks(std::size_t count) {
    row_.appendBlanks(count);
    plain_.append(count, ' ');
  }
  bool same() const { return row_.view() == plain_; }
  std::string_view row() const { return row_.view(); }
  const std::string& plain() const { return plain_; }

 private:
  RowBuffer row_;
  std::string plain_;
};

TEST(RowBuffer, NumbersReadAsThePlainFormattersWriteThem) {
  const double inf = std::numeric_limits<double>::infinity();
  // 0.125 is an exact tie at two decimals, while 2.675 and 1.005 are stored slightly below what
  // they read. 9.995 at one decimal carries into a new digit, 10.0. 45035996273704.96 times 100 is
  // 2^52, from where doubles hold no fraction.
  const double values[] = {0.0,
                           -0.0,
                           0.004999,
                           -0.004999,
                           0.005,
                           -0.005,
                           0.125,
                           2.675,
                           1.005,
                           -929.0123,
                           414.385,
                           29.124999999999996,
                           9.995,
                           99.995,
                           999.99499,
                           12345678.9,
                           45035996273704.96,
                           4503599627370.4955,
                           1e15,
                           1e17,
                           1e22,
                           -1e300,
                           std::numeric_limits<double>::max(),
                           std::numeric_limits<double>::denorm_min(),
                           inf,
                           -inf,
                           std::numeric_limits<double>::quiet_NaN(),
                           -std::numeric_limits<double>::quiet_NaN()};
  for (const double value : values) {
    for (const int decimals : {-1, 0, 1, 2, 3, 6, 7}) {
      for (const int width : {-9, -1, 0, 1, 5, 7, 8, 12, 30}) {
        Both both(16);
        both.fixed(value, width, decimals);
        // The second number starts where the first ended and brings the opposite sign, for zeros
        // and infinities too.
        both.fixed(-value, width, decimals);
        ASSERT_TRUE(both.same())
            << value << " width " << width << " decimals " << decimals << ": \""
            << both.row() << "\" for \"" << both.plain() << '"';
      }
    }
  }
  // The minimum has no positive counterpart in 32 bits, so plain negation would overflow. Its 11
  // characters just fill width 11 and leave one blank at 12.
  const std::int32_t integers[] = {0,
                                   1,
                                   -1,
                                   9,
                                   10,
                                   99,
                                   100,
                                   -100,
                                   12345,
                                   std::numeric_limits<std::int32_t>::max(),
                                   std::numeric_limits<std::int32_t>::min()};
  for (const std::int32_t value : integers) {
    for (const int width : {-5, 0, 1, 3, 4, 11, 12, 20}) {
      Both both(4);
      both.integer(value, width);
      ASSERT_TRUE(both.same())
          << value << " width " << width << ": \"" << both.row() << "\" for \""
          << both.plain() << '"';
    }
  }
}

// Rows of report values one after another, from a buffer far too small,
// so that it grows in the middle of numbers and blanks.
TEST(RowBuffer, ManyRowsAgreeWithThePlainTextWhileGrowing) {
  std::mt19937_64 random(130);
  Both both(1);
  for (int row = 0; row < 20000; ++row) {
    both.text(" ");
    both.blanks(random() % 12);
    for (int i = 0; i < 9; ++i) {
      // Shifting by 11 leaves 53 random bits, which 2^-53 scales into [0, 1); the second factor
      // runs from 2^-8 to 2^31, so many numbers outgrow their width of 0 to 9.
      double value = std::ldexp(static_cast<double>(random() >> 11), -53) *
                     std::ldexp(1.0, static_cast<int>(random() % 40) - 8);
      if (random() % 2) value = -value;
      both.fixed(value, static_cast<int>(random() % 10),
                 1 + static_cast<int>(random() % 6));
    }
    both.integer(static_cast<std::int32_t>(random()), 3);
    both.text("G 0\n");
  }
  EXPECT_TRUE(both.same());
}

TEST(RowBuffer, TruncateAndClearDropTheEnd) {
  // Room for two characters, so the six letters need more; truncating to 10, past the end, must
  // then change nothing.
  RowBuffer row(2);
  row.append("abcdef");
  row.truncate(10);
  EXPECT_EQ(row.view(), "abcdef");
  row.truncate(2);
  EXPECT_EQ(row.view(), "ab");
  row.append('c');
  EXPECT_EQ(row.view(), "abc");
  row.clear();
  EXPECT_EQ(row.size(), 0u);
  // 1.50 takes four of the five columns, so one blank leads, and nothing of the cleared text may
  // show.
  row.appendFixed(1.5, 5, 2);
  EXPECT_EQ(row.view(), " 1.50");
}

}  // namespace
}  // namespace varnel
