/*
 * Checks ElementIndex against the table it is built from: the same field is given to the index
 * and, trimmed and raised to upper case, to the table, and both must give the same atomic number.
 * One helper makes the whole comparison, first for the built-in table and then for tables with one
 * row added. It builds its index itself, after the table has been changed.
 */
#include "elements/element_index.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "elements/element_table.h"
#include "text/line_helpers.h"

namespace varnel {
namespace {

// The plain way: trim, raise the case, ask the table.
std::int32_t plainLookup(const ElementTable& table, std::string_view field) {
  return table.atomicNumberOf(toUpperCopy(trimBlanks(field)));
}

// Every field of zero, one and two bytes, each byte any of the 256.
std::vector<std::string> everyShortField() {
  // The empty field, then 256 fields of one byte and 65536 of two: 65793 in all.
  std::vector<std::string> fields = {""};
  for (int a = 0; a < 256; ++a) {
    // The constructor from a count and a character, so that byte 0 too gives a field of one byte.
    fields.emplace_back(1, static_cast<char>(a));
    for (int b = 0; b < 256; ++b) {
      fields.push_back({static_cast<char>(a), static_cast<char>(b)});
    }
  }
  return fields;
}

void expectSameAsTable(const ElementTable& table, const std::string& what) {
  const ElementIndex index(table);
  for (const std::string& field : everyShortField()) {
    // ASSERT leaves this helper at the first mismatch, so a broken index does not report thousands
    // of them; the caller still goes on to its next table.
    ASSERT_EQ(index.atomicNumberOfField(field), plainLookup(table, field))
        << what << ": field of " << field.size() << " bytes "
        << (field.empty() ? 0 : static_cast<unsigned char>(field[0])) << ' '
        << (field.size() < 2 ? 0 : static_cast<unsigned char>(field[1]));
  }
  // Longer fields, as a caller might pass them.
  for (const std::string field : {"  C  ", " cl ", "HE2", "   ", "XE   X"}) {
    EXPECT_EQ(index.atomicNumberOfField(field), plainLookup(table, field))
        << what << ": \"" << field << '"';
  }
  for (std::int32_t number = -3; number < 300; ++number) {
    const auto row = table.byNumber.find(number);
    const ElementInfo* expected =
        row == table.byNumber.end() ? nullptr : &row->second;
    // Compares addresses: infoOf must give the table's own row, not an equal copy, and null for a
    // number that has no row.
    EXPECT_EQ(index.infoOf(number), expected) << what << ": #" << number;
  }
  for (const std::int32_t number : {std::numeric_limits<std::int32_t>::min(),
                                    std::numeric_limits<std::int32_t>::max()}) {
    EXPECT_EQ(index.infoOf(number), nullptr) << what << ": #" << number;
  }
}

TEST(ElementIndex, AgreesWithTheTableOnEveryShortField) {
  expectSameAsTable(elementTable, "built-in table");
  EXPECT_EQ(elementIndex().atomicNumberOfField(" C"), 6);
  EXPECT_EQ(elementIndex().atomicNumberOfField("cL"), 17);
  EXPECT_EQ(elementIndex().atomicNumberOfField("C1"), -1);
  EXPECT_EQ(elementIndex().infoOf(54)->symbol, "XE");
}

TEST(ElementIndex, AgreesWithChangedTables) {
  struct Change {
    std::string what;
    std::int32_t atomicNumber;
    std::string symbol;
  };
  const Change changes[] = {
      {"a new element", 19, "K"},
      {"a symbol shared by two numbers", 200, "C"},  // the lower number wins
      {"a symbol shared with a lower number", 0, "XE"},
      {"a lower-case symbol, never found", 19, "Kx"},
      {"a symbol with a digit", 19, "K1"},
      {"a symbol with a blank", 19, "K "},
      {"an empty symbol", 19, ""},
      {"a symbol of three letters", 19, "KAL"},
      {"a byte above 0x7F", 19, "\xc4"},
      {"a large atomic number", 100000, "Q"},
      {"a negative atomic number", -4, "ZZ"},
  };
  for (const Change& change : changes) {
    ElementTable table;
    // None of the numbers in changes has a built-in row, so this adds one and overwrites nothing.
    table.byNumber[change.atomicNumber] = ElementInfo{change.symbol, 1, 0, 5};
    expectSameAsTable(table, change.what);
  }
}

}  // namespace
}  // namespace varnel
