/*
 * Wraps SpeciesMap::lookup so that tests can use a record by reference without checking a pointer
 * first.
 */
#include "species_lookup.h"

#include <gtest/gtest.h>

namespace varnel::testing {

const SpeciesRecord& recordOf(const SpeciesMap& species,
                              std::string_view name) {
  // Static, so the reference returned after a failure outlives the call.
  static const SpeciesRecord none;
  const SpeciesRecord* record = species.lookup(name);
  if (record == nullptr) {
    ADD_FAILURE() << "no record named " << name;
    return none;
  }
  return *record;
}

std::size_t countOf(const SpeciesMap& species, std::string_view name) {
  return species.lookup(name) != nullptr ? 1 : 0;
}

}  // namespace varnel::testing
