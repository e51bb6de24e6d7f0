/*
 * Hands every caller the same heap-allocated report, made on first use.
 */
#include "checker/kept_report.h"

namespace varnel {

CheckReport& reportKeptUntilExit() {
  static CheckReport* const kept = new CheckReport;
  return *kept;
}

}  // namespace varnel
