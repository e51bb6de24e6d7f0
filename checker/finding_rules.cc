/*
 * Holds one fixed table that gives each finding code a severity and a short description, and
 * offers it in two ways: as a view of the whole rows, or as a new list of the codes alone. Both
 * follow the order of the table, so a position in one is the same rule in the other.
 */
#include "checker/finding_rules.h"

#include <iterator>

namespace varnel {

namespace {

// The rows are grouped by severity: errors, then warnings, then notes. A new row in the middle
// shifts the index of those after it; no-thermo-line is at 0 and tab at 12. Two codes share the
// case of a repeated name: duplicate is a warning because the fits differ, duplicate-identical a
// note because they agree.
constexpr RuleDescription rules[] = {
    {"no-thermo-line", Severity::error, "no line begins with THERMO"},
    {"no-bounds-line", Severity::error,
     "the file ends right after its THERMO line"},
    {"truncated-record", Severity::error, "the file ends inside a record"},
    {"term-count", Severity::error,
     "a term count of 9, or a count column that is not 1 to 8"},
    {"no-298-range", Severity::error, "no range covers 298.15 K"},
    {"bad-range", Severity::error,
     "a range whose low bound is not below its high bound"},
    {"unreadable-file", Severity::error, "the file cannot be opened or read"},
    {"out-of-memory", Severity::error, "memory ran out while checking"},
    {"not-checked", Severity::error, "the file cannot be checked"},
    {"repaired-number", Severity::warning, "a field read only by a mend"},
    {"unreadable-number", Severity::warning,
     "a field that reads as other than its text says"},
    {"short-line", Severity::warning,
     "a line that ends before or inside the fields the fit uses"},
    {"tab", Severity::warning, "a tab that moves the fields after it"},
    {"empty-name", Severity::warning, "a record whose name is blank"},
    {"duplicate", Severity::warning,
     "a record of a name that an earlier record has, with another fit"},
    {"range-gap", Severity::warning, "a gap between consecutive ranges"},
    {"range-overlap", Severity::warning,
     "consecutive ranges that overlap"},
    {"report-temperature-uncovered", Severity::warning,
     "a report temperature that no range covers"},
    {"discontinuity-cp", Severity::warning,
     "Cp/R jumps where two ranges meet"},
    {"discontinuity-h", Severity::warning,
     "H/RT jumps where two ranges meet"},
    {"discontinuity-s", Severity::warning,
     "S/R jumps where two ranges meet"},
    {"negative-cp", Severity::warning,
     "the least Cp/R of a range is at or below zero"},
    {"element-not-shown", Severity::warning,
     "an element the report leaves out"},
    {"odd-atom-count", Severity::warning,
     "an atom count that is not a whole positive number"},
    {"wrong-form", Severity::warning,
     "the file reads as written in the other form"},
    {"misframed-record", Severity::warning,
     "Varnel reads the records out of step from here"},
    {"duplicate-identical", Severity::note,
     "a record of a name that an earlier record has, with the same fit"},
    {"summary", Severity::note, "the counts of records, species and ranges"},
    {"default-bounds", Severity::note,
     "the default bounds and the header note"},
    {"after-end", Severity::note, "lines after the END line are not read"},
    {"own-framing", Severity::note,
     "where the checker frames the records itself"},
    {"left-out", Severity::note,
     "findings on records read in the wrong form, left out"},
};

}  // namespace

// The span refers to the table itself, which lasts as long as the program, so callers may keep it
// and nothing is copied.
std::span<const RuleDescription> findingRules() { return rules; }

// Each call builds a new vector that the caller owns, so a caller that needs the codes often does
// better to keep the result.
std::vector<std::string_view> findingRuleCodes() {
  std::vector<std::string_view> codes;
  // The table's size is known, so one allocation is enough for the loop.
  codes.reserve(std::size(rules));
  for (const RuleDescription& rule : rules) codes.push_back(rule.code);
  return codes;
}

}  // namespace varnel
