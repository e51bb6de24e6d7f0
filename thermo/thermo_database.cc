#include "thermo/thermo_database.h"

namespace varnel {

namespace {
constexpr double defaultIntervalBounds[] = {200.0, 1000.0, 6000.0, 20000.0};
}  // namespace

ThermoDatabase::ThermoDatabase() { clear(); }

void ThermoDatabase::clear() {
  species.clear();
  headerNote.clear();
  intervalBounds.assign(std::begin(defaultIntervalBounds),
                        std::end(defaultIntervalBounds));
}

std::pair<const SpeciesRecord*, bool> ThermoDatabase::insertSpecies(
    const std::string& name, const SpeciesRecord& record) {
  auto [it, inserted] = species.try_emplace(name, record);
  return {&it->second, inserted};
}

}  // namespace varnel
