/*
 * Resets a run's species and file-level defaults together, and stores new records through the
 * species map.
 */
#include "thermo/thermo_database.h"

#include <algorithm>
#include <functional>
#include <limits>
#include <stdexcept>

namespace varnel {

namespace {

constexpr double defaultIntervalBounds[] = {200.0, 1000.0, 6000.0, 20000.0};

}  // namespace

// Without this call intervalBounds would start empty.
ThermoDatabase::ThermoDatabase() { clear(); }

void ThermoDatabase::clear() {
  // Ends the life of every record reference insertSpecies returned.
  species.clear();
  headerNote.clear();
  intervalBounds.assign(std::begin(defaultIntervalBounds),
                        std::end(defaultIntervalBounds));
}

const SpeciesRecord& ThermoDatabase::insertSpecies(
    std::string_view name, const SpeciesRecord& record) {
  // For a repeated name this is the new copy, not the one lookup finds.
  return species.insert(name, record);
}

}  // namespace varnel
