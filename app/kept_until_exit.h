#ifndef VARNEL_APP_KEPT_UNTIL_EXIT_H_
#define VARNEL_APP_KEPT_UNTIL_EXIT_H_

#include "thermo/thermo_database.h"

namespace varnel {

// Hands a run's database, when the run ends by any way out, to a holder
// that lives until the process ends: releasing hundreds of thousands of
// records one by one would be the last, and a needless, part of a large
// run (figures in bench/README.md). The holder stays reachable
// through a static pointer, so leak checkers do not report it; a later run
// in the same process releases the one before.
class KeptUntilExit {
 public:
  explicit KeptUntilExit(ThermoDatabase& database);
  ~KeptUntilExit();
  KeptUntilExit(const KeptUntilExit&) = delete;
  KeptUntilExit& operator=(const KeptUntilExit&) = delete;

 private:
  ThermoDatabase& database_;
};

}  // namespace varnel

#endif  // VARNEL_APP_KEPT_UNTIL_EXIT_H_
