#ifndef VARNEL_CHECKER_FINDING_PROPERTIES_H_
#define VARNEL_CHECKER_FINDING_PROPERTIES_H_

#include <nlohmann/json.hpp>

#include "check/finding.h"

namespace varnel {

// The numbers, texts and ranges that prove a finding, by name, as JSON, for
// the JSON and SARIF writers: a whole number (a line, a count, 1000 K) is an
// integer, and a value or text named like one before it is left out.
nlohmann::ordered_json findingProperties(const Finding& finding);

}  // namespace varnel

#endif  // VARNEL_CHECKER_FINDING_PROPERTIES_H_
