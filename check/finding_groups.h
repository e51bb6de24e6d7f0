#ifndef VARNEL_CHECK_FINDING_GROUPS_H_
#define VARNEL_CHECK_FINDING_GROUPS_H_

#include <cstddef>
#include <vector>

#include "check/checker.h"

namespace varnel {

// Gives a warning whose cause lies in the file as a whole, not in one
// record, once per cause: the element-not-shown warnings about one element
// (one the element table lacks, or one that shares its report slot) in two
// or more species become one warning at the first of them, which names the
// element and how many species it affects, and a note per species at its
// own line.
//
// The findings stay where they are: each folded warning becomes its note in
// place, and a copy of each cause's first warning, appended, becomes that
// species' note. Returns the grouped order, where each finding stands in
// it (0 to findings.size() - 1): the findings that are not folded in their
// order, then the notes of each cause, cause by cause in the order of the
// warnings' messages, each cause's in the order its warnings come. The
// caller makes that order, so that the findings of a large file are moved
// once (putInReportOrder in check/finding_order.h).
std::vector<std::size_t> groupFileLevelCauses(std::vector<Finding>& findings);

}  // namespace varnel

#endif  // VARNEL_CHECK_FINDING_GROUPS_H_
