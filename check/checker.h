#ifndef VARNEL_CHECK_CHECKER_H_
#define VARNEL_CHECK_CHECKER_H_

// Checks a thermo file the way Varnel reads it and says where and why it
// goes wrong: every finding names its physical line (from 1), where it
// helps a column, and the species. Nothing here throws and nothing is
// printed.

#include <cstddef>
#include <istream>
#include <string>
#include <utility>
#include <vector>

#include "varnel/file_form.h"

namespace varnel {

enum class Severity { error, warning, note };

// "error", "warning" or "note".
const char* severityName(Severity severity);

// One thing found in the file.
struct Finding {
  std::size_t line = 0;    // 1-based physical line of the file, 0 for none
  std::size_t column = 0;  // 1-based, 0 for none
  Severity severity = Severity::warning;
  std::string code;        // "no-298-range", "repaired-number", ...
  std::string species;     // empty when none
  std::string message;     // one line, for people
  // The numbers that prove it, for JSON, e.g. {"temperature", 1000}.
  std::vector<std::pair<std::string, double>> values;
  // Texts that prove it, e.g. {"field", "1.48308754-03"}.
  std::vector<std::pair<std::string, std::string>> texts;
  // Temperature ranges (low, high) in K the finding is about, in file order.
  std::vector<std::pair<double, double>> ranges;
};

// What to check the file as, and the relative tolerances of the checks at
// the temperature two consecutive ranges share.
struct CheckOptions {
  FileForm form = FileForm::oldForm;
  double cpTolerance = 0.01, enthalpyTolerance = 0.001,
         entropyTolerance = 0.001;
};

// The outcome of one check.
struct CheckReport {
  std::string form;              // "old" or "new"
  std::size_t speciesCount = 0;  // species Varnel loads; 0 when it fails
  std::vector<Finding> findings; // in line order (stable), notes last
  std::size_t errors() const;
  std::size_t warnings() const;
};

// Checks the file at path. Returns 0 when the file was checked (findings
// may hold errors), -1 when it cannot be opened or read (a missing file, a
// folder, a read error, memory exhausted); message then says why in a few
// words, and report holds no findings.
int checkFile(const std::string& path, const CheckOptions& options,
              CheckReport& report, std::string& message);

// Checks the bytes of input, which should be in binary mode. Returns 0, or
// -1 when memory runs out; report then holds one error finding saying so.
int checkStream(std::istream& input, const CheckOptions& options,
                CheckReport& report);

}  // namespace varnel

#endif  // VARNEL_CHECK_CHECKER_H_
