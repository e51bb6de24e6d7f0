#include "text/number_inspection.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "text/number_parsing.h"

namespace varnel {
namespace {

struct InspectionCase {
  std::string field;
  NumberIssue issue;
  std::size_t offset;
};

TEST(InspectNumber, FindsWhatParseRealMendsOrLeavesUnread) {
  const InspectionCase cases[] = {
      {"", NumberIssue::none, 0},
      {"        ", NumberIssue::none, 0},
      {" 1.00000000E+00", NumberIssue::none, 0},
      {"-2.500000000D-01", NumberIssue::none, 0},  // D is plain
      {"  1000.000 ", NumberIssue::none, 0},
      {".5", NumberIssue::none, 0},
      {"7.", NumberIssue::none, 0},
      {" 1.48308754-03", NumberIssue::letterlessExponent, 11},
      {"-4.1+2", NumberIssue::letterlessExponent, 4},
      {"-0.35101023E+ 0", NumberIssue::trailingText, 11},  // E+ has no digits
      {"1.0E", NumberIssue::trailingText, 3},
      {"12ab", NumberIssue::trailingText, 2},
      {" 1.0 2.0", NumberIssue::trailingText, 5},
      {"1.0-", NumberIssue::trailingText, 3},
      {"1.5E+03-5", NumberIssue::trailingText, 7},
      {"  ABC", NumberIssue::noNumber, 2},
      {" -.E5", NumberIssue::noNumber, 1},
      {"inf", NumberIssue::noNumber, 0},
      {" 1.0E+999", NumberIssue::outOfRange, 1},
  };
  for (const InspectionCase& c : cases) {
    const NumberInspection found = inspectNumber(c.field);
    EXPECT_EQ(found.issue, c.issue) << '"' << c.field << '"';
    if (c.issue != NumberIssue::none) {
      EXPECT_EQ(found.offset, c.offset) << '"' << c.field << '"';
    }
  }
}

// A field without an issue reads as its text says; one with a mended
// exponent still reads its exponent, one with unread text reads without it.
TEST(InspectNumber, AgreesWithParseReal) {
  EXPECT_EQ(parseReal(" 1.48308754-03"), parseReal("1.48308754E-03"));
  EXPECT_EQ(parseReal("-0.35101023E+ 0"), -0.35101023);
  EXPECT_EQ(parseReal("12ab"), 12.0);
}

// The bound that spares the read is never wrong: near the edge of the
// double range, with leading zeros, long integer parts and letterless or
// huge exponents, inspectNumber finds out-of-range exactly where the plain
// read gives infinity.
TEST(InspectNumber, OutOfRangeAsThePlainReadFindsIt) {
  std::vector<std::string> fields;
  for (const char* mantissa :
       {"1.0", "9.99", "1.7976931348623157", "1.7976931348623159", "0.5",
        "00000000000.1", "123456789.0", "-1"}) {
    for (const char* exponent :
         {"E+300", "E300", "E+307", "E+308", "E+309", "E+0308", "D+308",
          "E-400", "E+99999999999999999999", "-308", "+309", ""}) {
      fields.push_back(std::string(mantissa) + exponent);
    }
  }
  fields.push_back(std::string(308, '9'));
  fields.push_back(std::string(309, '9'));
  fields.push_back(std::string(400, '0') + "1");
  fields.push_back(std::string(309, '1') + ".0E-2");
  for (const std::string& field : fields) {
    const NumberInspection found = inspectNumber(field);
    EXPECT_EQ(found.issue == NumberIssue::outOfRange,
              std::isinf(parseReal(field)))
        << field;
  }
}

TEST(InspectInteger, TakesDigitsOnly) {
  const InspectionCase cases[] = {
      {" 3", NumberIssue::none, 0},    {"-1", NumberIssue::none, 0},
      {"  ", NumberIssue::none, 0},    {"3.", NumberIssue::trailingText, 1},
      {"x3", NumberIssue::noNumber, 0}, {" 1E2", NumberIssue::trailingText, 2},
  };
  for (const InspectionCase& c : cases) {
    const NumberInspection found = inspectInteger(c.field);
    EXPECT_EQ(found.issue, c.issue) << '"' << c.field << '"';
    if (c.issue != NumberIssue::none) {
      EXPECT_EQ(found.offset, c.offset) << '"' << c.field << '"';
    }
  }
}

}  // namespace
}  // namespace varnel
