#ifndef VARNEL_CHECKER_FINDING_RULES_H_
#define VARNEL_CHECKER_FINDING_RULES_H_

#include <span>
#include <string_view>
#include <vector>

#include "check/checker.h"

namespace varnel {

// One kind of finding: its code, severity and one-line description.
struct RuleDescription {
  std::string_view code;
  Severity severity = Severity::warning;
  std::string_view description;
};

// Every code the checker gives, errors first, then warnings, then notes.
std::span<const RuleDescription> findingRules();

// The codes of findingRules(), in its order.
std::vector<std::string_view> findingRuleCodes();

}  // namespace varnel

#endif  // VARNEL_CHECKER_FINDING_RULES_H_
