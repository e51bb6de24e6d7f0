#ifndef VARNEL_CHECKER_KEPT_REPORT_H_
#define VARNEL_CHECKER_KEPT_REPORT_H_

#include "check/checker.h"

namespace varnel {

// The report of the program's check, made once and never released: the
// process gives its memory back at exit, and freeing a large file's
// findings one by one would be the program's last, and needless, work
// (figures in bench/README.md). It stays reachable through a static
// pointer, so leak checkers do not report it.
CheckReport& reportKeptUntilExit();

}  // namespace varnel

#endif  // VARNEL_CHECKER_KEPT_REPORT_H_
