/*
 * Checks how readWholeNumber turns an option's text into an unsigned number: an empty result means
 * the number was stored, and any other result is the message to show, starting with the option's
 * name. The first test reads accepted texts, the second pairs refused texts with exact messages,
 * with an upper bound and without one.
 */
#include "companion/whole_number.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <string>

namespace varnel {
namespace {

TEST(WholeNumber, ReadsDecimalDigitsWithinTheRange) {
  struct Case {
    std::string text;
    unsigned value;
  };
  // Leading zeros do not make a number octal: "010" is ten, not eight.
  const Case cases[] = {{"1", 1}, {"8", 8}, {"1024", 1024}, {"010", 10},
                        {"0001", 1}};
  for (const Case& c : cases) {
    // No case expects 7, so a read that stored nothing would show.
    unsigned value = 7;
    EXPECT_EQ(readWholeNumber("--jobs", c.text, 1u, value, 1024u), "")
        << c.text;
    EXPECT_EQ(value, c.value) << c.text;
  }
  std::size_t most = 0;
  EXPECT_EQ(readWholeNumber("--max-findings", "18446744073709551615",
                            std::size_t{1}, most),
            "");
  EXPECT_EQ(most, std::size_t{18446744073709551615u});
}

TEST(WholeNumber, RefusesInWordsWhatIsNotOne) {
  struct Case {
    std::string text;
    std::string bounded;    // 1 to 1024
    std::string unbounded;  // 1 or more, into an unsigned of 32 bits
  };
  const std::string from = " is not a whole number from 1 to 1024";
  const std::string ofOne = " is not a whole number of 1 or more";
  // An empty last column marks a text that is accepted without the upper bound: 1025 is past 1024
  // but fits an unsigned. 4294967296 is one more than 32 bits hold, so its message names the
  // largest value instead.
  const Case cases[] = {
      {"0", "0" + from, "0" + ofOne},
      {"1025", "1025" + from, ""},
      {"-1", "-1" + from, "-1" + ofOne},
      {"+2", "+2" + from, "+2" + ofOne},
      {" 2", " 2" + from, " 2" + ofOne},
      {"2 ", "2 " + from, "2 " + ofOne},
      {"1.5", "1.5" + from, "1.5" + ofOne},
      {"1e3", "1e3" + from, "1e3" + ofOne},
      {"0x10", "0x10" + from, "0x10" + ofOne},
      {"many", "many" + from, "many" + ofOne},
      {"", from, ofOne},
      {"4294967296", "4294967296" + from,
       "4294967296 is more than the largest it takes, 4294967295"},
      {"99999999999999999999999", "99999999999999999999999" + from,
       "99999999999999999999999 is more than the largest it takes, "
       "4294967295"},
  };
  for (const Case& c : cases) {
    unsigned value = 7;
    EXPECT_EQ(readWholeNumber("--jobs", c.text, 1u, value, 1024u),
              "--jobs: " + c.bounded)
        << c.text;
    const std::string unbounded = readWholeNumber("--jobs", c.text, 1u, value);
    EXPECT_EQ(unbounded, c.unbounded.empty() ? "" : "--jobs: " + c.unbounded)
        << c.text;
    // A refusal leaves the caller's value as it was.
    if (!c.unbounded.empty()) {
      EXPECT_EQ(value, 7u) << c.text;
    }
  }
}

}  // namespace
}  // namespace varnel
