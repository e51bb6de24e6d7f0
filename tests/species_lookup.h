#ifndef VARNEL_TESTS_SPECIES_LOOKUP_H_
#define VARNEL_TESTS_SPECIES_LOOKUP_H_

#include <cstddef>
#include <string_view>

#include "thermo/species_map.h"
#include "thermo/species_record.h"

namespace varnel::testing {

// The record stored under name; a failure of the current test, and an empty
// record, when there is none.
const SpeciesRecord& recordOf(const SpeciesMap& species, std::string_view name);

// 1 when a record is stored under name, 0 otherwise.
std::size_t countOf(const SpeciesMap& species, std::string_view name);

}  // namespace varnel::testing

#endif  // VARNEL_TESTS_SPECIES_LOOKUP_H_
