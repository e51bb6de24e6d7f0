#ifndef VARNEL_THERMO_THERMO_DATABASE_H_
#define VARNEL_THERMO_THERMO_DATABASE_H_

#include <cstddef>
#include <string>
#include <utility>
#include <vector>

#include "thermo/species_map.h"
#include "thermo/species_record.h"

namespace varnel {

// The species of one run, keyed by name in byte-wise ascending order, with
// the file-level defaults the readers share with their record decoders.
class ThermoDatabase {
 public:
  ThermoDatabase();

  // Drops every species, empties headerNote and restores the default
  // interval bounds 200, 1000, 6000, 20000 K.
  void clear();

  // Stores a copy of record under name unless that name is present; the
  // first record of a name wins. Returns the stored record and whether this
  // call inserted it.
  std::pair<const SpeciesRecord*, bool> insertSpecies(
      const std::string& name, const SpeciesRecord& record);

  std::size_t speciesCount() const { return species.size(); }

  SpeciesMap species;
  std::string headerNote;
  std::vector<double> intervalBounds;
};

}  // namespace varnel

#endif  // VARNEL_THERMO_THERMO_DATABASE_H_
