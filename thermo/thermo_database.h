#ifndef VARNEL_THERMO_THERMO_DATABASE_H_
#define VARNEL_THERMO_THERMO_DATABASE_H_

#include <cstddef>
#include <string>
#include <string_view>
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

  // Stores a copy of record under name (the copy's name is name); the
  // first record of a name wins (see SpeciesMap::insert). Returns the copy.
  const SpeciesRecord& insertSpecies(std::string_view name,
                                     const SpeciesRecord& record);

  std::size_t speciesCount() const { return species.size(); }

  SpeciesMap species;
  std::string headerNote;
  std::vector<double> intervalBounds;
};

}  // namespace varnel

#endif  // VARNEL_THERMO_THERMO_DATABASE_H_
