/*
 * Checks how a number field is classified before it is parsed, pairing an issue with the offset
 * where it starts. Tables of fields run through inspectNumber and inspectInteger, which report
 * without converting. A middle test calls parseReal on similar text, so that the reported issue
 * and the value read stay in step.
 */
#include "text/number_inspection.h"

#include <gtest/gtest.h>

#include <string>

#include "text/number_parsing.h"

namespace varnel {
namespace {

struct InspectionCase {
  std::string field;
  NumberIssue issue;
  std::size_t offset;
};

// Offsets are zero-based and count leading blanks. A letterless exponent is marked at its sign,
// unread text at its first character, and a missing or out-of-range number at its start. Range
// depends on the whole value: 0.1E+309 is 1e308 and fits, while 18.0E+307 is 1.8e308 and does not.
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
      // At the edge of a double's range, where digits and exponent together
      // decide.
      {"1.7E+308", NumberIssue::none, 0},
      {"0.1E+309", NumberIssue::none, 0},
      {"-1.8D+308", NumberIssue::outOfRange, 0},
      {"18.0E+307", NumberIssue::outOfRange, 0},
      {"1.0E+00000000000000000000309", NumberIssue::outOfRange, 0},
      {"1.0E-99999999999999999999999", NumberIssue::none, 0},
      {"1.0+309", NumberIssue::outOfRange, 0},
      {std::string(309, '9') + ".", NumberIssue::outOfRange, 0},
      {"0." + std::string(400, '9') + "E+308", NumberIssue::none, 0},
  };
  for (const InspectionCase& c : cases) {
    const NumberInspection found = inspectNumber(c.field);
    EXPECT_EQ(found.issue, c.issue) << '"' << c.field << '"';
    // Rows without an issue carry 0 as a filler, so their offset is not compared.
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

// An integer field has no point or exponent: " 1E2" stops at the E, offset 2, where a real would
// read 100.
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
