#ifndef VARNEL_TESTS_DATABASE_SUPPORT_H_
#define VARNEL_TESTS_DATABASE_SUPPORT_H_

#include <cstddef>
#include <string>
#include <string_view>

#include "thermo/species_map.h"
#include "thermo/species_record.h"
#include "thermo/thermo_database.h"
#include "varnel/status_code.h"

namespace varnel::testing {

// The record stored under name; a failure of the current test, and an empty
// record, when there is none.
const SpeciesRecord& recordOf(const SpeciesMap& species, std::string_view name);

// 1 when a record is stored under name, 0 otherwise.
std::size_t countOf(const SpeciesMap& species, std::string_view name);

// Reads text as a whole file of the old or the new form into database, as
// readThermoStream does in that form, and returns its result.
StatusCode readOldFormText(ThermoDatabase& database, const std::string& text);
StatusCode readNewFormText(ThermoDatabase& database, const std::string& text);

}  // namespace varnel::testing

#endif  // VARNEL_TESTS_DATABASE_SUPPORT_H_
