/*
 * Holds the fixed table that gives every finding code its name, severity, description and group,
 * and builds findings from a code. The table is indexed by the code's numeric value, so a lookup
 * is one array access, and compile-time checks keep the rows in step with the enumeration. A
 * Finding stores just its code: its severity() and name() come back to this table through
 * findingKind each time they are called. Nothing here changes at run time, so the references and
 * spans handed out stay valid for the whole program.
 */
#include "check/finding_codes.h"

#include <array>
#include <iterator>
#include <utility>

#include "check/finding.h"

namespace varnel {

namespace {

using enum FindingCode;
// Short names for the rows below, as the using-declaration above gives for the codes; the unnamed
// namespace keeps them out of other sources.
constexpr Severity error = Severity::error;
constexpr Severity warning = Severity::warning;
constexpr Severity note = Severity::note;
constexpr FindingGroup repair = FindingGroup::repair;
constexpr FindingGroup outcome = FindingGroup::outcome;

// One row per code, in the order of the enumerators, since findingKind uses the code as the index.
// A new code needs its row at the same position in both places. A row that ends after its
// description leaves the group to FindingKind's default. Adjacent string pieces join without a
// separator, so a piece that is continued carries its own trailing space.
constexpr FindingKind catalogue[] = {
    {noThermoLine, "no-thermo-line", error,
     "no line begins with THERMO; one after blanks or cut short (THERM) "
     "does not count",
     outcome},
    {noBoundsLine, "no-bounds-line", error,
     "the file ends right after its THERMO line", outcome},
    {truncatedRecord, "truncated-record", error,
     "the file ends inside a record", outcome},
    {termCount, "term-count", error,
     "a new-form term count of 9, or a count column that is not 1 to 8",
     outcome},
    {no298Range, "no-298-range", error,
     "no range covers 298.15 K; the first such species stops the report",
     outcome},
    {badRange, "bad-range", error,
     "a range whose low bound is not below its high bound"},
    {weightAsCommonTemperature, "weight-as-common-temperature", error,
     "an old-form common temperature below the low bound that is the "
     "formula's molecular weight"},
    {unreadableFile, "unreadable-file", error,
     "the file cannot be opened or read"},
    {outOfMemory, "out-of-memory", error,
     "memory ran out while checking the file"},
    {notChecked, "not-checked", error, "the file cannot be checked"},
    {wrongForm, "wrong-form", error,
     "the file reads as written in the other form and not in this one"},
    {byteOrderMark, "byte-order-mark", error,
     "the file starts with a byte-order mark, so its THERMO line is not "
     "found"},
    {continuationLine, "continuation-line", error,
     "an old-form record line ending in & in column 80 or past it, whose "
     "continuation Varnel reads as the next record line"},
    {spilledAtomCount, "spilled-atom-count", error,
     "an atom count whose digits run into the element field beside it, so "
     "that Varnel reads other elements than the file's"},
    {repairedNumber, "repaired-number", warning,
     "a number read only by a mend: an exponent without a letter, or "
     "blanks filled in",
     repair},
    {unreadableNumber, "unreadable-number", warning,
     "a number that reads as other than its text says", repair},
    {shortLine, "short-line", warning,
     "a line that ends before or inside the fields the fit uses", repair},
    {tab, "tab", warning,
     "a tab with text after it: the fields after it move one column left",
     repair},
    {emptyName, "empty-name", warning,
     "a record whose name is blank; Varnel skips it", repair},
    {duplicate, "duplicate", warning,
     "a record of a name an earlier record has, with another fit; the "
     "earlier one wins",
     repair},
    {rangeGap, "range-gap", warning,
     "consecutive ranges leave a gap where no fit applies"},
    {rangeOverlap, "range-overlap", warning, "consecutive ranges overlap"},
    {reportTemperatureUncovered, "report-temperature-uncovered", warning,
     "a report temperature no range covers: the report shows n.a."},
    {discontinuityCp, "discontinuity-cp", warning,
     "Cp/R jumps where two ranges meet"},
    {discontinuityH, "discontinuity-h", warning,
     "H/RT jumps where two ranges meet"},
    {discontinuityS, "discontinuity-s", warning,
     "S/R jumps where two ranges meet"},
    {negativeCp, "negative-cp", warning,
     "the least Cp/R of a range is at or below zero"},
    {elementNotShown, "element-not-shown", warning,
     "an element the report has no slot for"},
    {oddAtomCount, "odd-atom-count", warning,
     "an atom count that is not a whole number, negative, or missing"},
    {misframedRecord, "misframed-record", warning,
     "Varnel reads the records out of step here, or a line belongs to no "
     "record"},
    {ignoredText, "ignored-text", warning,
     "text in columns Varnel does not read, or reads as blank or zero"},
    {noElements, "no-elements", warning,
     "a species whose composition is empty (the electron aside)"},
    {summary, "summary", note,
     "the counts of records, species, duplicates and ranges"},
    {defaultBounds, "default-bounds", note,
     "the default bounds and the header note"},
    {afterEnd, "after-end", note,
     "lines after the END line, which Varnel does not read"},
    {ownFraming, "own-framing", note,
     "where the checker frames the records itself"},
    {leftOut, "left-out", note,
     "findings on records read in the wrong form that are left out"},
    {duplicateIdentical, "duplicate-identical", note,
     "a record of a name an earlier record has, with the same fit", repair},
    {elementNotShownSpecies, "element-not-shown-species", note,
     "a species whose row leaves out the element a warning names"},
    {longLine, "long-line", note,
     "lines longer than the checker holds; it looks at their start only"},
};

// Compares each row's code with its position: noBoundsLine, in the second row, has to have the
// value 1. Two swapped rows, or one missing in the middle, give false and stop the build.
constexpr bool inEnumerationOrder() {
  for (std::size_t i = 0; i < std::size(catalogue); ++i) {
    if (static_cast<std::size_t>(catalogue[i].code) != i) return false;
  }
  return true;
}
static_assert(inEnumerationOrder());
// The order check alone would still pass with rows missing at the end, so the count is tied to the
// last enumerator. When a code is added after longLine, this line has to name the new one.
static_assert(std::size(catalogue) == static_cast<std::size_t>(longLine) + 1);

}  // namespace

const char* severityName(Severity severity) noexcept {
  switch (severity) {
    case Severity::error:
      return "error";
    case Severity::warning:
      return "warning";
    case Severity::note:
      return "note";
  }
  // Reached only by a value outside the enumerators, which a cast can produce; the switch has no
  // default case, so this keeps the function from ending without a result.
  return "note";
}

// A view of the table itself, not a copy, in enumeration order.
std::span<const FindingKind> findingKinds() { return catalogue; }

// There is no range check: code has to be an enumerator, or the access falls outside the table.
const FindingKind& findingKind(FindingCode code) {
  return catalogue[static_cast<std::size_t>(code)];
}

// Leaves column at 0 and values, texts and ranges empty, for the caller to fill in where they
// apply.
Finding makeFinding(FindingCode code, std::size_t line, std::string message,
                    std::string_view species) {
  Finding finding;
  finding.line = line;
  finding.code = code;
  // Copies the characters, so the caller's view need not outlive the call.
  finding.species = species;
  finding.message = std::move(message);
  return finding;
}

}  // namespace varnel
