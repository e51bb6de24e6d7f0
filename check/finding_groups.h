#ifndef VARNEL_CHECK_FINDING_GROUPS_H_
#define VARNEL_CHECK_FINDING_GROUPS_H_

#include <vector>

#include "check/checker.h"

namespace varnel {

// Gives a warning whose cause lies in the file as a whole, not in one
// record, once per cause: the element-not-shown warnings about one element
// (one the element table lacks, or one that shares its report slot) in two
// or more species become one warning at the first of them, which names the element and how many
// species it affects, and a note per species at its own line. Other
// findings keep their places.
void groupFileLevelCauses(std::vector<Finding>& findings);

}  // namespace varnel

#endif  // VARNEL_CHECK_FINDING_GROUPS_H_
