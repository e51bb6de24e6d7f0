#ifndef VARNEL_CHECK_FINDING_ORDER_H_
#define VARNEL_CHECK_FINDING_ORDER_H_

// Sorts small keys instead of the findings themselves and then moves each
// finding once to its place: a merge sort of the findings of a large file
// moved each of them some twenty times (figures in bench/README.md).

#include <cstddef>
#include <span>
#include <vector>

#include "check/finding.h"

namespace varnel {

// Puts findings in report order: the findings that are not notes in line
// order, then the notes, each part in the order given by place (finding i
// stands at place[i] of it, as groupFileLevelCauses returns it) where two
// have one line. Gives what std::stable_sort by line, the notes last, gives
// on the findings laid out in place's order. place must hold a position
// for each finding, each once; when it is empty, the findings' own order
// is taken.
void putInReportOrder(std::vector<Finding>& findings,
                      std::span<const std::size_t> place);

}  // namespace varnel

#endif  // VARNEL_CHECK_FINDING_ORDER_H_
