#include "database_support.h"

#include <gtest/gtest.h>

#include <sstream>

#include "readers/new_form_reader.h"
#include "readers/old_form_reader.h"

namespace varnel::testing {

const SpeciesRecord& recordOf(const SpeciesMap& species,
                              std::string_view name) {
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

LoadStatus readOldFormText(ThermoDatabase& database, const std::string& text) {
  std::istringstream input(text);
  return readOldFormStream(database, input);
}

LoadStatus readNewFormText(ThermoDatabase& database, const std::string& text) {
  std::istringstream input(text);
  return readNewFormStream(database, input);
}

}  // namespace varnel::testing
