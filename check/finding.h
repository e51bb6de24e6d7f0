#ifndef VARNEL_CHECK_FINDING_H_
#define VARNEL_CHECK_FINDING_H_

#include <cstddef>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "check/finding_codes.h"

namespace varnel {

// One thing found in the file.
struct Finding {
  std::size_t line = 0;    // 1-based physical line of the file, 0 for none
  std::size_t column = 0;  // 1-based, 0 for none
  FindingCode code = FindingCode::notChecked;
  std::string species;     // empty when none
  std::string message;     // one line, for people
  // The numbers that prove it, for JSON, e.g. {"temperature", 1000}.
  std::vector<std::pair<std::string, double>> values;
  // Texts that prove it, e.g. {"field", "1.48308754-03"}.
  std::vector<std::pair<std::string, std::string>> texts;
  // Temperature ranges (low, high) in K the finding is about, in file order.
  std::vector<std::pair<double, double>> ranges;

  // The catalogue's severity and name of the code.
  Severity severity() const { return findingKind(code).severity; }
  std::string_view name() const { return findingKind(code).name; }
};

// The one way findings are made: a finding of code at line (0 for none)
// saying message, for species (empty for none).
Finding makeFinding(FindingCode code, std::size_t line, std::string message,
                    std::string_view species = {});

}  // namespace varnel

#endif  // VARNEL_CHECK_FINDING_H_
