#ifndef VARNEL_CHECK_FINDING_SELECTION_H_
#define VARNEL_CHECK_FINDING_SELECTION_H_

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "check/checker.h"
#include "check/finding_codes.h"

namespace varnel {

// Which findings to keep, by code, as linters choose them: those of the
// codes in select (every code when it is empty) that are not in ignore.
struct FindingSelection {
  std::vector<std::string> select;
  std::vector<std::string> ignore;
};

// The catalogue's row of the code named name, or nullptr.
const FindingKind* findingKindNamed(std::string_view name);

// The codes of selection, select and ignore, that the catalogue does not
// hold, in the order given, each once.
std::vector<std::string> unknownCodes(const FindingSelection& selection);

// "unknown code X; the codes are: a b c ...", for the codes unknownCodes
// gave (one or more).
std::string unknownCodesMessage(const std::vector<std::string>& unknown);

// Drops from report the findings the selection leaves out; the counts of
// errors and warnings then count only those kept.
void applySelection(const FindingSelection& selection, CheckReport& report);

// Splits "a,b, c" at its commas into the codes a, b and c; blanks around a
// code are dropped, and so are empty codes.
std::vector<std::string> splitCodes(std::string_view list);

}  // namespace varnel

#endif  // VARNEL_CHECK_FINDING_SELECTION_H_
