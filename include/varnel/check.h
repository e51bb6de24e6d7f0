#ifndef VARNEL_CHECK_H_
#define VARNEL_CHECK_H_

// Checking a thermo file the way Varnel reads it, as varnel-check does:
// every finding says where (the physical line, from 1, and a column where
// it helps), how much it matters, which species and why. The findings and
// their text, JSON and SARIF forms are those of varnel-check, byte for
// byte; its --list-codes names every code.
//
// Nothing here throws or prints; what can fail returns a Status.

#include <cstddef>
#include <istream>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "varnel/export.h"
#include "varnel/file_form.h"
#include "varnel/severity.h"
#include "varnel/status.h"

namespace varnel {

// What to check the file as and which findings to keep.
struct CheckRequest {
  FileForm form = FileForm::oldForm;
  // Relative tolerances of Cp/R, H/RT and S/R where two consecutive ranges
  // meet; each a finite number of 0 or more.
  double cpTolerance = 0.01;
  double enthalpyTolerance = 0.001;
  double entropyTolerance = 0.001;
  // Threads that share the work on the records (1: the calling thread
  // alone); the findings are the same whatever the number.
  unsigned jobs = 1;
  // --common-temperature: the old form's common temperature of every
  // record, K, read in place of columns 66-73 (for files that hold the
  // molecular weight there); a record whose bounds do not hold it inside is
  // one range. Not set: the columns are read.
  std::optional<double> commonTemperature;
  // The codes kept ("no-298-range", ...): those of select, every code when
  // it is empty, that are not in ignore. Findings left out count for
  // nothing, not in errors() nor in warnings().
  std::vector<std::string> select;
  std::vector<std::string> ignore;
};

// One thing found in the file.
struct CheckFinding {
  std::size_t line = 0;    // physical line, from 1; 0 for none
  std::size_t column = 0;  // from 1; 0 for none
  Severity severity = Severity::note;
  std::string code;        // the catalogue's name: "duplicate", ...
  std::string species;     // empty when none
  std::string message;     // one line, for people
  // The numbers and texts that prove it, by name ({"temperature", 1000},
  // {"field", "1.48308754-03"}), and the temperature ranges (low, high) in
  // K it is about, in file order.
  std::vector<std::pair<std::string, double>> values;
  std::vector<std::pair<std::string, std::string>> texts;
  std::vector<std::pair<double, double>> ranges;
};

// What a check found.
struct CheckResult {
  FileForm form = FileForm::oldForm;  // the form it was checked as
  std::size_t speciesCount = 0;  // species Varnel loads; 0 when it fails
  std::vector<CheckFinding> findings;  // in line order (stable), notes last

  std::size_t errors() const { return count(Severity::error); }
  std::size_t warnings() const { return count(Severity::warning); }

 private:
  std::size_t count(Severity severity) const {
    std::size_t n = 0;
    for (const CheckFinding& finding : findings) {
      n += finding.severity == severity ? 1 : 0;
    }
    return n;
  }
};

// Checks the file at path and sets result. Returns ok when the file was
// checked, whatever it holds (a file Varnel cannot read is a finding);
// cannotOpen when it cannot be opened or read (a missing file, a folder,
// no permission, a read error), with the system's error number and its
// reason in words ("no such file", "it is a directory"); invalidArgument
// for a code the catalogue lacks (the message lists those it holds), a
// tolerance that is not a finite number of 0 or more, or a common
// temperature with the new form or not above 0 and below 10000 K with at
// most three decimals (the message is varnel-check's); outOfMemory. result
// holds no findings on failure.
VARNEL_API Status checkFile(const std::string& path,
                            const CheckRequest& request, CheckResult& result);

// The same for the bytes of input, which should be in binary mode.
VARNEL_API Status checkStream(std::istream& input, const CheckRequest& request,
                              CheckResult& result);

// The outputs of varnel-check.
enum class FindingFormat {
  text,   // path:line[:column]: severity: message [SPECIES], then the
          // summary "N species, E errors, W warnings"
  json,   // one JSON document
  sarif,  // a SARIF 2.1.0 log of one run
};

// Which findings an output shows: notes or not, and at most maxFindings
// of them (0: all). The summary and the counts cover every finding.
struct FindingOutput {
  bool notes = true;
  std::size_t maxFindings = 0;
};

// result as varnel-check writes it for the file at path, into text.
// Returns ok; invalidArgument for a finding whose code the catalogue lacks
// (the message lists those it holds), text then empty; outOfMemory.
VARNEL_API Status formatFindings(const CheckResult& result,
                                 std::string_view path, FindingFormat format,
                                 const FindingOutput& output,
                                 std::string& text);

// The catalogue of codes as varnel-check --list-codes writes it: one code
// per line, its name, severity and meaning.
VARNEL_API Status listFindingCodes(std::string& text);

}  // namespace varnel

#endif  // VARNEL_CHECK_H_
