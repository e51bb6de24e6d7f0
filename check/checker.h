#ifndef VARNEL_CHECK_CHECKER_H_
#define VARNEL_CHECK_CHECKER_H_

// Checks a thermo file the way Varnel reads it and says where and why it
// goes wrong: every finding names its physical line (from 1), where it
// helps a column, and the species. Nothing here throws and nothing is
// printed.

#include <cstddef>
#include <istream>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "check/finding.h"
#include "text/run_options.h"
#include "varnel/file_form.h"
#include "varnel/status_code.h"

namespace varnel {

// What to check the file as, and the relative tolerances of the checks at
// the temperature two consecutive ranges share. How the check runs (its
// threads, a mapped file) is a RunOptions beside it.
struct CheckOptions {
  FileForm form = FileForm::oldForm;
  double cpTolerance = 0.01, enthalpyTolerance = 0.001,
         entropyTolerance = 0.001;
  // Old form: the common temperature of every record in place of columns
  // 66-73 (readers/read_options.h); not set, the columns are read.
  std::optional<double> commonTemperature;
};

// The run of a check unless told otherwise: on the calling thread alone,
// the file read into memory.
inline constexpr RunOptions plainCheckRun{1, false};

// The outcome of one check.
struct CheckReport {
  std::string form;              // "old" or "new"
  std::size_t speciesCount = 0;  // species Varnel loads; 0 when it fails
  std::vector<Finding> findings; // in line order (stable), notes last
  std::size_t errors() const;
  std::size_t warnings() const;
};

// Why a file could not be checked.
struct UncheckedFile {
  // cannotOpen (also for a read error after opening) or outOfMemory.
  StatusCode status = StatusCode::ok;
  // For cannotOpen, the system's error number (errno); 0 otherwise.
  int systemError = 0;
  // A few words, the system's reason where there is one: "no such file",
  // "it is a directory", "permission denied".
  std::string message;
};

// Checks the file at path, run as run says (run.jobs 0: defaultCheckJobs()).
// Returns 0 when the file was checked (findings may hold errors), -1 when
// it cannot be opened or read (a missing file, a folder, no permission, a
// read error, memory exhausted); unchecked then says why, and report holds
// no findings. The findings are the same whatever run is.
int checkFile(const std::string& path, const CheckOptions& options,
              CheckReport& report, UncheckedFile& unchecked,
              const RunOptions& run = plainCheckRun);

// Checks the bytes of input, which should be in binary mode, on run.jobs
// threads. Returns 0, or -1 when memory runs out; report then holds one
// error finding saying so.
int checkStream(std::istream& input, const CheckOptions& options,
                CheckReport& report, const RunOptions& run = plainCheckRun);

// Whether a finding of code (its name, "repaired-number") at line and
// column stands on the number in the common-bound columns of the old-form
// record whose first line is firstLine: columns that a common temperature
// given for every record leaves unread, so that what they hold matters to
// no reading.
bool onUnreadCommonBound(std::string_view code, std::size_t line,
                         std::size_t column, std::size_t firstLine);

}  // namespace varnel

#endif  // VARNEL_CHECK_CHECKER_H_
