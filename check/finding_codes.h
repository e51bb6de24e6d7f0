#ifndef VARNEL_CHECK_FINDING_CODES_H_
#define VARNEL_CHECK_FINDING_CODES_H_

// Every kind of finding the checker makes, once: its code, the name tools
// and people see, its severity and a line that says what it means. The
// program's --list-codes, its manual page and its tests all read this
// table; the code refers to the enumerator only.

#include <cstddef>
#include <span>
#include <string_view>

#include "varnel/severity.h"

namespace varnel {

// Severity and severityName are the interface's (varnel/severity.h).

enum class FindingCode {
  // What makes Varnel fail, stop its report early or write rows that do
  // not come from the fits, and data that cannot be right.
  noThermoLine,
  noBoundsLine,
  truncatedRecord,
  termCount,
  no298Range,
  badRange,
  weightAsCommonTemperature,
  unreadableFile,
  outOfMemory,
  notChecked,
  wrongForm,
  byteOrderMark,
  continuationLine,
  spilledAtomCount,
  // What Varnel reads other than written, and fits that do not meet.
  repairedNumber,
  unreadableNumber,
  shortLine,
  tab,
  emptyName,
  duplicate,
  rangeGap,
  rangeOverlap,
  reportTemperatureUncovered,
  discontinuityCp,
  discontinuityH,
  discontinuityS,
  negativeCp,
  elementNotShown,
  oddAtomCount,
  misframedRecord,
  ignoredText,
  noElements,
  // Counts and context.
  summary,
  defaultBounds,
  afterEnd,
  ownFraming,
  leftOut,
  duplicateIdentical,
  elementNotShownSpecies,
  longLine,
};

// The groups a kind of finding may belong to, as flags of its row.
enum class FindingGroup : unsigned {
  none = 0,
  // A mend, a skip or a guess of the readers as they read, which
  // varnel-convert lists, each told certain or a guess.
  repair = 1u << 0,
  // What can decide Varnel's outcome: whether it reads the file and where
  // its report stops. Only these count for a file read in the wrong form
  // (check/wrong_form.h says which findings of them do).
  outcome = 1u << 1,
};

constexpr FindingGroup operator|(FindingGroup a, FindingGroup b) {
  return static_cast<FindingGroup>(static_cast<unsigned>(a) |
                                   static_cast<unsigned>(b));
}

// One row of the catalogue.
struct FindingKind {
  FindingCode code;
  std::string_view name;  // "no-298-range"
  Severity severity;
  std::string_view description;  // one line
  FindingGroup groups = FindingGroup::none;

  // Whether the kind belongs to group.
  constexpr bool in(FindingGroup group) const {
    return (static_cast<unsigned>(groups) & static_cast<unsigned>(group)) != 0;
  }
};

// The catalogue, one row per code in the order of the enumeration.
std::span<const FindingKind> findingKinds();

// The row of code.
const FindingKind& findingKind(FindingCode code);

}  // namespace varnel

#endif  // VARNEL_CHECK_FINDING_CODES_H_
