/*
 * Builds the element table from compact row texts and answers symbol lookups on it. The
 * constructor calls rebuild, which has parseElementRow split each text and stores the result under
 * its atomic number. Symbols are held in upper case, so a lookup raises its argument first and
 * symbolOf lowers the second letter again.
 */
#include "elements/element_table.h"

#include <utility>

#include "text/line_helpers.h"
#include "text/number_parsing.h"

namespace varnel {

namespace {

struct BuiltInRow {
  std::int32_t atomicNumber;
  const char* text;  // symbol, valence, extraValence, reportOrder
};

// "CL 1 6 750" reads as valence 1, extraValence 6 and reportOrder 750. Repeated blanks act as one
// separator, so the padding has no effect.
constexpr BuiltInRow builtInRows[] = {
    {1, "H  1 0 700"},  {2, "HE 0 0 440"},  {3, "LI 1 0 120"},
    {4, "BE 2 0  20"},  {5, "B  3 0 270"},  {6, "C  4 0 300"},
    {7, "N  3 2 600"},  {8, "O  2 0 800"},  {9, "F  1 0 810"},
    {10, "NE 0 0 430"}, {11, "NA 1 0 140"}, {12, "MG 2 0 130"},
    {13, "AL 3 0  10"}, {14, "SI 4 0 280"}, {15, "P  3 2 590"},
    {16, "S  2 4 720"}, {17, "CL 1 6 750"}, {18, "AR 0 0 420"},
    {20, "CA 2 0 290"}, {35, "BR 1 6 740"}, {36, "KR 0 0 410"},
    {53, "I  1 6 730"}, {54, "XE 0 0 410"},
};

// Electrons held by all earlier subshells -> the next subshell, in filling
// order (Madelung rule).
const std::pair<std::int32_t, const char*> subshellSequence[] = {
    {0, "1s"},  {2, "2s"},  {4, "2p"},  {10, "3s"}, {12, "3p"}, {18, "4s"},
    {20, "3d"}, {30, "4p"}, {36, "5s"}, {38, "4d"}, {48, "5p"}, {54, "6s"},
    {56, "4f"}, {70, "5d"}, {80, "6p"}, {86, "7s"}, {88, "5f"},
};

// Electron count at which every listed subshell is full.
constexpr std::int32_t fullSubshellCount = 102;

constexpr std::string_view rowSeparators = " ,\t\n\r";

}  // namespace

// Built during static initialisation; its destructor releases the table at
// process exit.
ElementTable elementTable;

// The arrays that rebuild reads are defined above elementTable in this file, so they are
// initialised before the global object is constructed.
ElementTable::ElementTable() { rebuild(); }

void ElementTable::rebuild() {
  byNumber.clear();
  unknownElement = ElementInfo{};
  subshellStarts.clear();
  for (const auto& [electrons, label] : subshellSequence) {
    subshellStarts[electrons] = label;
  }
  subshellLimit = fullSubshellCount;
  ElementInfo scratch;
  for (const BuiltInRow& row : builtInRows) {
    // The one scratch object serves every row because a successful parse overwrites all four
    // fields. The result is not checked: a new row must have exactly four pieces, or it would
    // store the previous row's values.
    parseElementRow(row.text, scratch);
    byNumber.insert_or_assign(row.atomicNumber, scratch);
  }
}

std::int32_t ElementTable::atomicNumberOf(std::string_view symbol) const {
  const std::string upper = toUpperCopy(symbol);
  for (const auto& [number, info] : byNumber) {
    if (info.symbol == upper) return number;
  }
  return -1;
}

std::string ElementTable::symbolOf(std::int32_t atomicNumber) const {
  const auto it = byNumber.find(atomicNumber);
  if (it == byNumber.end()) return {};
  std::string symbol = it->second.symbol;
  if (symbol.size() > 1 && symbol[1] >= 'A' && symbol[1] <= 'Z') {
    symbol[1] = static_cast<char>(symbol[1] - 'A' + 'a');
  }
  return symbol;
}

int parseElementRow(std::string_view row, ElementInfo& info) {
  std::vector<std::string> pieces;
  if (splitTokens(row, rowSeparators, pieces) != 4) return -1;
  info.symbol = pieces[0];
  info.valence = parseInteger(pieces[1]);
  info.extraValence = parseInteger(pieces[2]);
  info.reportOrder = parseInteger(pieces[3]);
  return 0;
}

std::size_t splitTokens(std::string_view text, std::string_view separators,
                        std::vector<std::string>& pieces) {
  pieces.clear();
  std::size_t pieceStart = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (separators.find(text[i]) == std::string_view::npos) continue;
    // A separator right after another gives i == pieceStart, so no empty piece is stored: "H  1"
    // yields "H" and "1".
    if (i > pieceStart) pieces.emplace_back(text.substr(pieceStart, i - pieceStart));
    pieceStart = i + 1;
  }
  // A last piece with no separator after it is still open when the loop ends.
  if (text.size() > pieceStart) pieces.emplace_back(text.substr(pieceStart));
  return pieces.size();
}

}  // namespace varnel
