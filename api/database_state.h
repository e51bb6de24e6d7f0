#ifndef VARNEL_API_DATABASE_STATE_H_
#define VARNEL_API_DATABASE_STATE_H_

#include <vector>

#include "thermo/species_record.h"
#include "thermo/thermo_database.h"
#include "varnel/database.h"

namespace varnel {

// What a loaded Database holds: the species, and their report order, made
// once at load so that a loaded database is only ever read.
struct Database::State {
  ThermoDatabase thermo;
  std::vector<const SpeciesRecord*> ordered;
  FileForm form = FileForm::oldForm;  // the form it was read from
};

// The record behind a Species, for the library's functions that take one.
struct SpeciesRecordAccess {
  static const SpeciesRecord& of(const Species& species) {
    return *species.record_;
  }
};

}  // namespace varnel

#endif  // VARNEL_API_DATABASE_STATE_H_
