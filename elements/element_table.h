#ifndef VARNEL_ELEMENTS_ELEMENT_TABLE_H_
#define VARNEL_ELEMENTS_ELEMENT_TABLE_H_

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace varnel {

// One chemical element of the table.
struct ElementInfo {
  std::string symbol;  // one or two upper-case letters: "H", "HE", "CL"
  std::int32_t valence = 0;
  std::int32_t extraValence = 0;  // how far the valence can rise above valence
  std::int32_t reportOrder = 10000;  // lower values are written first
};

// The 23 supported elements (hydrogen to argon, calcium, bromine, krypton,
// iodine, xenon) and the subshell filling sequence, built from built-in row
// texts before main runs and read-only afterwards.
class ElementTable {
 public:
  ElementTable();

  // Empties every member and fills it again from the built-in rows.
  void rebuild();

  // The atomic number of the symbol in any letter case, or -1. Nothing is
  // trimmed: " C" is no symbol.
  std::int32_t atomicNumberOf(std::string_view symbol) const;

  // The symbol with its second letter in lower case ("He", "Cl", "H"), or an
  // empty text for a number the table lacks.
  std::string symbolOf(std::int32_t atomicNumber) const;

  std::map<std::int32_t, ElementInfo> byNumber;
  ElementInfo unknownElement;  // the row of an element outside the table
  // Electrons held by all earlier subshells -> label of the next subshell.
  std::map<std::int32_t, std::string> subshellStarts;
  std::int32_t subshellLimit = 0;
};

// The process-wide table, complete before main starts.
extern ElementTable elementTable;

// Fills info from a row of four pieces: symbol, valence, extraValence,
// reportOrder. Returns -1 and leaves info untouched when the row does not
// split into exactly four pieces.
int parseElementRow(std::string_view row, ElementInfo& info);

// Splits text at any of the separator characters into the non-empty pieces
// between them. Returns the number of pieces.
std::size_t splitTokens(std::string_view text, std::string_view separators,
                        std::vector<std::string>& pieces);

}  // namespace varnel

#endif  // VARNEL_ELEMENTS_ELEMENT_TABLE_H_
