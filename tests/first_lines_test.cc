#include <gtest/gtest.h>

#include <string>
#include <unordered_map>
#include <vector>

#include "readers/first_lines.h"

namespace varnel {
namespace {

// The table against a plain std::unordered_map on names that share
// prefixes, differ in one byte, are empty or long, come back many times,
// and are enough to make the table grow several times: unreserved, reserved
// for far fewer names (so that it grows past the reservation) and for all.
TEST(FirstLines, AgreesWithAPlainMap) {
  std::vector<std::string> names = {"",   "C",   "CH4", "CH4(L)", "ch4",
                                    "C ", " C",  "CH4\x80", "\xFF"};
  names.push_back(std::string(300, 'X'));
  for (int i = 0; i < 5000; ++i) names.push_back("N2_" + std::to_string(i));
  for (const std::size_t reserved : {0, 100, 6000}) {
    SCOPED_TRACE(reserved);
    FirstLines table;
    table.reserve(reserved);
    std::unordered_map<std::string, std::size_t> plain;
    std::size_t line = 1;
    for (int pass = 0; pass < 3; ++pass) {
      for (std::size_t i = pass; i < names.size(); i += 1 + pass) {
        const auto [entry, isNew] = plain.try_emplace(names[i], line);
        const auto [added, firstLine] = table.add(names[i], line);
        ASSERT_EQ(added, isNew) << names[i];
        ASSERT_EQ(firstLine, entry->second) << names[i];
        line += 4;
      }
    }
    EXPECT_EQ(table.size(), plain.size());
  }
}

}  // namespace
}  // namespace varnel
