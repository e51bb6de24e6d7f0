/*
 * Moves a database into a process-long holder from a destructor, so that database must outlive the
 * guard.
 */
#include "app/kept_until_exit.h"

#include <utility>

namespace varnel {

namespace {

ThermoDatabase& holder() {
  static ThermoDatabase* const kept = new ThermoDatabase;
  return *kept;
}

}  // namespace

KeptUntilExit::KeptUntilExit(ThermoDatabase& database) : database_(database) {}

KeptUntilExit::~KeptUntilExit() { holder() = std::move(database_); }

}  // namespace varnel
