/*
 * Looks records up by name for tests and feeds in-memory text through the stream reader, so no
 * file on disk is needed.
 */
#include "database_support.h"

#include <gtest/gtest.h>

#include <sstream>

#include "readers/thermo_reader.h"

namespace varnel::testing {

const SpeciesRecord& recordOf(const SpeciesMap& species,
                              std::string_view name) {
  // Static, so the reference returned after a failed lookup outlives the call: ADD_FAILURE does
  // not stop the test, which may go on to read the record.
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

StatusCode readOldFormText(ThermoDatabase& database, const std::string& text) {
  std::istringstream input(text);
  return readThermoStream(database, input, FileForm::oldForm);
}

StatusCode readNewFormText(ThermoDatabase& database, const std::string& text) {
  std::istringstream input(text);
  // A failed read shows only in the returned status, not as a test failure.
  return readThermoStream(database, input, FileForm::newForm);
}

}  // namespace varnel::testing
