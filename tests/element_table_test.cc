/*
 * Pins the built-in element table to a hand-written copy and checks the functions that search,
 * rebuild and parse its rows. Rows are compared through a local struct whose equality and stream
 * output let gtest compare whole lists and print what differs. One content check serves both the
 * global elementTable and a table rebuilt after its parts were changed. Several tests read the
 * global table and none changes it.
 */
#include "elements/element_table.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "test_support.h"

namespace varnel {
namespace {

using namespace std::string_literals;

// An ElementInfo flattened together with the number that is its key, so that one comparison covers
// both.
struct Row {
  std::int32_t atomicNumber;
  std::string symbol;
  std::int32_t valence;
  std::int32_t extraValence;
  std::int32_t reportOrder;
};

// The 23 elements the tool knows, potassium (19) missing.
const std::vector<Row> expectedRows = {
    {1, "H", 1, 0, 700},   {2, "HE", 0, 0, 440},  {3, "LI", 1, 0, 120},
    {4, "BE", 2, 0, 20},   {5, "B", 3, 0, 270},   {6, "C", 4, 0, 300},
    {7, "N", 3, 2, 600},   {8, "O", 2, 0, 800},   {9, "F", 1, 0, 810},
    {10, "NE", 0, 0, 430}, {11, "NA", 1, 0, 140}, {12, "MG", 2, 0, 130},
    {13, "AL", 3, 0, 10},  {14, "SI", 4, 0, 280}, {15, "P", 3, 2, 590},
    {16, "S", 2, 4, 720},  {17, "CL", 1, 6, 750}, {18, "AR", 0, 0, 420},
    {20, "CA", 2, 0, 290}, {35, "BR", 1, 6, 740}, {36, "KR", 0, 0, 410},
    {53, "I", 1, 6, 730},  {54, "XE", 0, 0, 410},
};

// The lists are compared in order and expectedRows rises by atomic number, so byNumber has to be
// walked in that order too.
std::vector<Row> rowsOf(const ElementTable& table) {
  std::vector<Row> rows;
  for (const auto& [number, info] : table.byNumber) {
    rows.push_back({number, info.symbol, info.valence, info.extraValence,
                    info.reportOrder});
  }
  return rows;
}

bool operator==(const Row& a, const Row& b) {
  return a.atomicNumber == b.atomicNumber && a.symbol == b.symbol &&
         a.valence == b.valence && a.extraValence == b.extraValence &&
         a.reportOrder == b.reportOrder;
}

std::ostream& operator<<(std::ostream& out, const Row& row) {
  return out << row.atomicNumber << ' ' << row.symbol << ' ' << row.valence
             << ' ' << row.extraValence << ' ' << row.reportOrder;
}

// The content of a row nobody filled in; its reportOrder of 10000 lies above the highest built-in
// one, 810.
void expectDefault(const ElementInfo& info) {
  EXPECT_EQ(info.symbol, "");
  EXPECT_EQ(info.valence, 0);
  EXPECT_EQ(info.extraValence, 0);
  EXPECT_EQ(info.reportOrder, 10000);
}

void expectBuiltInContent(const ElementTable& table) {
  EXPECT_EQ(rowsOf(table), expectedRows);
  expectDefault(table.unknownElement);
  const std::vector<std::pair<std::int32_t, std::string>> subshells = {
      {0, "1s"},  {2, "2s"},  {4, "2p"},  {10, "3s"}, {12, "3p"}, {18, "4s"},
      {20, "3d"}, {30, "4p"}, {36, "5s"}, {38, "4d"}, {48, "5p"}, {54, "6s"},
      {56, "4f"}, {70, "5d"}, {80, "6p"}, {86, "7s"}, {88, "5f"},
  };
  const std::vector<std::pair<std::int32_t, std::string>> stored(
      table.subshellStarts.begin(), table.subshellStarts.end());
  EXPECT_EQ(stored, subshells);
  // The last subshell, 5f, starts at 88 and holds 14 electrons, so it ends at 102. The starts
  // follow the same sum: 2p starts at 4 and holds 6, so 3s starts at 10.
  EXPECT_EQ(table.subshellLimit, 102);
}

// Nothing here calls rebuild, so the global table must already be full when the test runs.
TEST(ElementTable, IsBuiltBeforeMain) {
  EXPECT_EQ(elementTable.byNumber.size(), 23u);
  EXPECT_EQ(elementTable.subshellStarts.size(), 17u);
  expectBuiltInContent(elementTable);
}

// Adds keys as well as changing existing ones: element 19 and subshell 102 would survive a rebuild
// that only assigned the built-in rows without emptying the maps first. The second rebuild must
// leave the content as it is.
TEST(ElementTable, RebuildEmptiesAndRefills) {
  ElementTable table;
  table.byNumber[19] = ElementInfo{"K", 1, 0, 150};
  table.byNumber[1] = ElementInfo{"D", 1, 0, 700};
  table.unknownElement = ElementInfo{"?", 3, 3, 3};
  table.subshellStarts[102] = "6d";
  table.subshellStarts[0] = "xx";
  table.subshellLimit = 7;
  table.rebuild();
  expectBuiltInContent(table);
  table.rebuild();
  expectBuiltInContent(table);
}

TEST(ElementTable, AtomicNumberOfIgnoresLetterCaseButNotBlanks) {
  struct Case {
    std::string symbol;
    std::int32_t atomicNumber;
  };
  // The s suffix keeps the zero byte, so that symbol is two bytes long and must not be found; a
  // plain literal would be cut to "C" and give 6.
  const Case cases[] = {
      {"CL", 17}, {"Cl", 17}, {"cL", 17}, {"cl", 17}, {"h", 1},
      {"H", 1},   {"XE", 54}, {"xe", 54}, {"He", 2},  {"ca", 20},
      {"Br", 35}, {"kr", 36}, {"i", 53},  {"AL", 13}, {"Ar", 18},
      {"K", -1},  {"FE", -1}, {"", -1},   {" C", -1}, {"C ", -1},
      {"HE2", -1}, {"C\0"s, -1}, {"\xe9", -1},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(elementTable.atomicNumberOf(c.symbol), c.atomicNumber)
        << '"' << c.symbol << '"';
  }
}

TEST(ElementTable, SymbolOfLowersTheSecondLetter) {
  struct Case {
    std::int32_t atomicNumber;
    std::string symbol;
  };
  // Many of the numbers without a symbol lie right beside a row, such as 19 and 21 around
  // calcium's 20, so a search that settles for the nearest key fails.
  const Case cases[] = {
      {2, "He"},  {17, "Cl"}, {1, "H"},  {54, "Xe"}, {20, "Ca"},
      {53, "I"},  {6, "C"},   {13, "Al"},
      {19, ""},   {0, ""},    {-1, ""},  {55, ""},   {21, ""},
      {34, ""},   {37, ""},   {52, ""},
      {std::numeric_limits<std::int32_t>::max(), ""},
      {std::numeric_limits<std::int32_t>::min(), ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(elementTable.symbolOf(c.atomicNumber), c.symbol)
        << c.atomicNumber;
  }
  // Every printed symbol leads back to its element.
  for (const auto& [number, info] : elementTable.byNumber) {
    // Works although the table holds "CL" and symbolOf gives "Cl", because atomicNumberOf ignores
    // letter case.
    EXPECT_EQ(elementTable.atomicNumberOf(elementTable.symbolOf(number)),
              number);
  }
}

TEST(ParseElementRow, FillsAllFourFieldsFromFourPieces) {
  struct Case {
    std::string row;
    Row expected;  // atomicNumber unused
  };
  // Numbers are read as far as they go: "9z" gives 9, "1.5" gives 1, "x7" gives 0, and 99999999999
  // is held to the largest 32-bit value.
  const Case cases[] = {
      {"BE 2 0  20", {0, "BE", 2, 0, 20}},  // the double blank is no piece
      {"BE,2,0,20", {0, "BE", 2, 0, 20}},
      {",,BE, 2 ,0,\t20\r\n", {0, "BE", 2, 0, 20}},
      {"cl -1 +6 x7", {0, "cl", -1, 6, 0}},  // no case change; x7 is 0
      {"X 9z 1.5 99999999999", {0, "X", 9, 1, 2147483647}},
  };
  for (const Case& c : cases) {
    ElementInfo info{"old", 5, 5, 5};
    ASSERT_EQ(parseElementRow(c.row, info), 0) << c.row;
    // The row text carries no atomic number, so it is 0 on both sides.
    EXPECT_EQ((Row{0, info.symbol, info.valence, info.extraValence,
                   info.reportOrder}),
              c.expected)
        << c.row;
  }
}

TEST(ParseElementRow, OtherPieceCountsLeaveTheTargetAlone) {
  // Too few pieces, too many and none at all; the last row is a single piece, since a semicolon
  // does not separate here.
  for (const char* row : {"BE 2 0", "BE 2 0 20 7", "", "  ,, ", "BE;2;0;20"}) {
    ElementInfo info{"old", 5, 6, 7};
    EXPECT_EQ(parseElementRow(row, info), -1) << row;
    EXPECT_EQ((Row{0, info.symbol, info.valence, info.extraValence,
                   info.reportOrder}),
              (Row{0, "old", 5, 6, 7}))
        << row;
  }
}

TEST(SplitTokens, GivesTheNonEmptyPiecesBetweenSeparators) {
  const std::string rowSeparators = " ,\t\n\r";
  struct Case {
    std::string text;
    std::string separators;
    std::vector<std::string> pieces;
  };
  const Case cases[] = {
      {",,a, b,", rowSeparators, {"a", "b"}},
      {"", rowSeparators, {}},
      {" \t,\r\n", rowSeparators, {}},
      {"abc", rowSeparators, {"abc"}},
      {" abc", rowSeparators, {"abc"}},
      {"abc ", rowSeparators, {"abc"}},
      {"H  1 0 700", rowSeparators, {"H", "1", "0", "700"}},
      {"a b", "", {"a b"}},
      {"a;b;;c", ";", {"a", "b", "c"}},
  };
  for (const Case& c : cases) {
    // The stale entry must be gone afterwards: splitTokens replaces the content of the list, even
    // when it finds no pieces.
    std::vector<std::string> pieces = {"stale"};
    EXPECT_EQ(splitTokens(c.text, c.separators, pieces), c.pieces.size())
        << '"' << c.text << '"';
    EXPECT_EQ(pieces, c.pieces) << '"' << c.text << '"';
  }
}

}  // namespace
}  // namespace varnel
