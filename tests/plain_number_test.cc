#include "check/plain_number.h"

#include <gtest/gtest.h>

#include <array>
#include <random>
#include <string>

#include "readers/old_form_record.h"
#include "text/number_inspection.h"

namespace varnel {
namespace {

// The plain way: inspectNumber finds no issue, and filling the blanks
// inside the number changes nothing.
bool readsAsWritten(const std::string& field) {
  if (inspectNumber(field).issue != NumberIssue::none) return false;
  std::string filled(field.size(), ' ');
  fillNumberBlanksInto(field, filled.data());
  return filled == field;
}

TEST(PlainNumber, TakesTheFieldsOfRealFilesAndLeavesTheRestToTheInspection) {
  struct Case {
    const char* field;
    bool plain;
  };
  const Case cases[] = {
      {" 2.50000000E+00", true},
      {"-1.234567890D+03", true},
      {"   298.150", true},
      {"", true},
      {"          ", true},
      {"1.5e-3  ", true},
      {"+.5", true},
      {"7.", true},
      {"1", true},
      // Left to inspectNumber: each has an issue or a blank to fill, or is
      // one it must look at to tell.
      {" 1.48308754-03", false},     // a letterless exponent
      {"-0.35101023E+ 0", false},    // a blank inside the exponent
      {" 1.2345 78E+00", false},     // a blank filled in
      {"  .  ", false},              // no digits
      {"-", false},
      {"E+05", false},
      {"1.0E", false},               // a letter without digits
      {"1.0E+", false},
      {"1.0E+308", false},           // three exponent digits
      {"9.9E+99x", false},
      {"1,5", false},
      {"1.23456789012:4E+00", false},  // a byte beside the digits
      {"1.234567/9012345E+00", false},
      {"-12345678901234567890.123456789012D-07", true},
      {"\t1.0", false},
      {"1.0\t", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.field);
    EXPECT_EQ(isPlainNumber(c.field), c.plain);
    if (c.plain) {
      EXPECT_TRUE(readsAsWritten(c.field));
    }
  }
}

TEST(PlainNumber, IntegersAsInspectIntegerReadsThem) {
  struct Case {
    const char* field;
    bool plain;
  };
  const Case cases[] = {
      {"  3", true}, {"-12 ", true}, {"", true}, {"   ", true},
      {"3.0", false}, {"+", false}, {"1 2", false}, {"x", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.field);
    EXPECT_EQ(isPlainInteger(c.field), c.plain);
    if (c.plain) {
      EXPECT_EQ(inspectInteger(c.field).issue, NumberIssue::none);
    }
  }
}

// Never plain where the plain way finds an issue or a blank to fill: fields
// of up to 20 characters drawn from what numbers are made of, digits most
// often (so that runs of eight and more are read a word at a time), and
// the bytes beside the digits, ':' and '/'.
TEST(PlainNumber, NeverWhereTheInspectionFindsSomething) {
  const std::string alphabet =
      " 0123456789012345678901234567890123456789.+-EeDdx:/";
  std::mt19937_64 random(7);
  std::uniform_int_distribution<std::size_t> length(0, 20);
  std::uniform_int_distribution<std::size_t> pick(0, alphabet.size() - 1);
  int plain = 0;
  for (int n = 0; n < 200000; ++n) {
    std::string field(length(random), ' ');
    for (char& c : field) c = alphabet[pick(random)];
    if (isPlainNumber(field)) {
      ++plain;
      ASSERT_TRUE(readsAsWritten(field)) << '"' << field << '"';
    }
    if (isPlainInteger(field)) {
      ASSERT_EQ(inspectInteger(field).issue, NumberIssue::none)
          << '"' << field << '"';
    }
  }
  // The draw reaches plain fields, or the test shows nothing.
  EXPECT_GT(plain, 1000);
}

}  // namespace
}  // namespace varnel
