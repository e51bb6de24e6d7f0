#include "elements/element_index.h"

#include <cstddef>

#include "text/line_helpers.h"

namespace varnel {

namespace {

constexpr std::int32_t noElement = -1;

// The letter code of a byte: 1 to 26 for A-Z and a-z, 0 for any other.
constexpr std::size_t letterCode(char c) {
  if (c >= 'A' && c <= 'Z') return static_cast<std::size_t>(c - 'A' + 1);
  if (c >= 'a' && c <= 'z') return static_cast<std::size_t>(c - 'a' + 1);
  return 0;
}

constexpr bool isUpperLetter(char c) { return c >= 'A' && c <= 'Z'; }

}  // namespace

ElementIndex::ElementIndex(const ElementTable& table) : table_(table) {
  bySymbol_.fill(noElement);
  for (const auto& [number, info] : table.byNumber) {
    const std::string& symbol = info.symbol;
    if (symbol.empty() || symbol.size() > 2) {
      lettersOnly_ = false;
      continue;
    }
    // A symbol with a lower-case letter never equals an upper-cased field,
    // so it is never found; any other byte could be, and is left to the
    // table.
    bool upper = true;
    for (const char c : symbol) {
      if (letterCode(c) == 0) lettersOnly_ = false;
      upper = upper && isUpperLetter(c);
    }
    if (!upper) continue;
    const std::size_t key = letterCode(symbol[0]) * codeCount +
                            (symbol.size() > 1 ? letterCode(symbol[1]) : 0);
    // The map walks in ascending atomic number: the first number wins.
    if (bySymbol_[key] == noElement) bySymbol_[key] = number;
  }
  byNumber_.fill(nullptr);
  for (const auto& [number, info] : table.byNumber) {
    if (number >= 0 && static_cast<std::size_t>(number) < directNumbers) {
      byNumber_[static_cast<std::size_t>(number)] = &info;
    }
  }
}

const ElementInfo* ElementIndex::findInTable(std::int32_t atomicNumber) const {
  const auto row = table_.byNumber.find(atomicNumber);
  return row == table_.byNumber.end() ? nullptr : &row->second;
}

std::int32_t ElementIndex::atomicNumberOfField(std::string_view field) const {
  if (!lettersOnly_ || field.size() > 2) {
    return table_.atomicNumberOf(toUpperCopy(trimBlanks(field)));
  }
  std::size_t first = 0;
  std::size_t last = field.size();
  while (first < last && field[first] == ' ') ++first;
  while (last > first && field[last - 1] == ' ') --last;
  if (first == last) return noElement;
  const std::size_t firstCode = letterCode(field[first]);
  if (firstCode == 0) return noElement;
  std::size_t secondCode = 0;
  if (last - first == 2) {
    secondCode = letterCode(field[first + 1]);
    if (secondCode == 0) return noElement;
  }
  return bySymbol_[firstCode * codeCount + secondCode];
}

const ElementIndex& elementIndex() {
  static const ElementIndex index(elementTable);
  return index;
}

}  // namespace varnel
