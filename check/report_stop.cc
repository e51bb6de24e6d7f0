#include "check/report_stop.h"

#include "thermo/species_record.h"
#include "thermo/temperature_powers.h"

namespace varnel {

ReportEnd reportEndOf(const ThermoDatabase& database) {
  // The temperature of the powers the report evaluates every row's H and S
  // with, and so the one its stop depends on.
  const double reference = referencePowers().temperature();
  ReportEnd end;
  for (const auto& [name, record] : database.species) {
    if (coveringRange(record, reference) == nullptr) {
      end.stopped = true;
      end.stoppedAt = name;
      return end;
    }
    ++end.rows;
  }
  return end;
}

}  // namespace varnel
