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

// One row of the catalogue.
struct FindingKind {
  FindingCode code;
  std::string_view name;  // "no-298-range"
  Severity severity;
  std::string_view description;  // one line
};

// The catalogue, one row per code in the order of the enumeration.
std::span<const FindingKind> findingKinds();

// The row of code.
const FindingKind& findingKind(FindingCode code);

}  // namespace varnel

#endif  // VARNEL_CHECK_FINDING_CODES_H_
