#ifndef VARNEL_ELEMENTS_ELEMENT_INDEX_H_
#define VARNEL_ELEMENTS_ELEMENT_INDEX_H_

#include <array>
#include <cstdint>
#include <string_view>

#include "elements/element_table.h"

namespace varnel {

// Direct tables over an element table, for the element fields of every
// record and the element slots of every report row. Looking a symbol up in
// ElementTable walks its map of 23 elements comparing strings (all 23 for a
// blank or unknown field), five times per record; one table entry per pair
// of letters replaces that walk (figures in bench/README.md).
// element_index_test compares it with the table on every field of up to two
// bytes.
class ElementIndex {
 public:
  // Indexes table as it stands; later changes to table are not seen.
  explicit ElementIndex(const ElementTable& table);

  // The atomic number of the symbol in an element field: the field with its
  // blanks (0x20) trimmed on both sides, in any letter case. -1 when that
  // names no element. The same as
  // table.atomicNumberOf(toUpperCopy(trimBlanks(field))).
  std::int32_t atomicNumberOfField(std::string_view field) const;

  // The table's row for the atomic number, or nullptr when it has none.
  // Valid as long as the table is not changed.
  const ElementInfo* infoOf(std::int32_t atomicNumber) const {
    if (atomicNumber >= 0 &&
        static_cast<std::size_t>(atomicNumber) < directNumbers) {
      return byNumber_[static_cast<std::size_t>(atomicNumber)];
    }
    return findInTable(atomicNumber);
  }

 private:
  // A letter's code: 1 to 26 for A-Z and a-z, 0 for every other byte.
  static constexpr std::size_t codeCount = 27;
  // Atomic numbers below this are held in a direct table.
  static constexpr std::size_t directNumbers = 128;

  const ElementInfo* findInTable(std::int32_t atomicNumber) const;

  const ElementTable& table_;
  // Atomic number by (first letter, second letter or 0), -1 for none.
  std::array<std::int32_t, codeCount * codeCount> bySymbol_;
  // False when a symbol of the table is not one or two letters; lookups then
  // ask the table itself.
  bool lettersOnly_ = true;
  std::array<const ElementInfo*, directNumbers> byNumber_;
};

// The index of the process-wide elementTable, built on first use. The table
// must not change afterwards (it is complete before main starts).
const ElementIndex& elementIndex();

}  // namespace varnel

#endif  // VARNEL_ELEMENTS_ELEMENT_INDEX_H_
