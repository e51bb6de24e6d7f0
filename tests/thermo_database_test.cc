#include "thermo/thermo_database.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "database_support.h"
#include "test_support.h"

namespace varnel {
namespace {

const std::vector<double> defaultBounds = {200.0, 1000.0, 6000.0, 20000.0};

SpeciesRecord namedRecord(const std::string& name, double heatOfFormation) {
  SpeciesRecord record;
  record.name = name;
  record.heatOfFormation298 = heatOfFormation;
  return record;
}

std::vector<std::string> keysInOrder(const ThermoDatabase& database) {
  std::vector<std::string> keys;
  for (const auto& [name, record] : database.species) keys.emplace_back(name);
  return keys;
}

TEST(ThermoDatabase, StartsEmptyWithDefaultBounds) {
  const ThermoDatabase database;
  EXPECT_EQ(database.speciesCount(), 0u);
  EXPECT_TRUE(database.headerNote.empty());
  EXPECT_EQ(database.intervalBounds, defaultBounds);
}

// Keys compare byte by byte as unsigned characters: digits before upper case
// before lower case, a prefix before its extensions, no case folding, no
// trimming, the empty name first and bytes of 0x80 and above last.
TEST(ThermoDatabase, KeysSortByteWise) {
  const std::vector<std::string> insertionOrder = {
      "co", "CH4(L)", "\xC3\x84R", "Ar", "CO ", "CH4", "z", "",
      "AR", " CO", "C2H2", "CO"};
  ThermoDatabase database;
  for (const std::string& name : insertionOrder) {
    database.insertSpecies(name, namedRecord(name, 0.0));
  }
  const std::vector<std::string> expected = {
      "", " CO", "AR", "Ar", "C2H2", "CH4", "CH4(L)", "CO", "CO ", "co", "z",
      "\xC3\x84R"};
  EXPECT_EQ(keysInOrder(database), expected);
  EXPECT_EQ(database.speciesCount(), expected.size());
}

TEST(ThermoDatabase, FirstRecordOfANameWins) {
  ThermoDatabase database;
  SpeciesRecord first = namedRecord("CO", -110.0);
  database.insertSpecies("CO", first);

  // The database holds a copy: changing the offered record changes nothing.
  first.heatOfFormation298 = 1.0;
  first.name = "changed";

  database.insertSpecies("CO", namedRecord("CO", -999.0));
  EXPECT_EQ(database.speciesCount(), 1u);
  const SpeciesRecord* stored = database.species.lookup("CO");
  ASSERT_NE(stored, nullptr);
  EXPECT_EQ(stored->heatOfFormation298, -110.0);
  EXPECT_EQ(stored->name, "CO");

  // Later records of the name are dropped after a read too, and the record
  // read before stays where it is.
  database.insertSpecies("CO", namedRecord("CO", -998.0));
  EXPECT_EQ(database.species.lookup("CO"), stored);
  EXPECT_EQ(stored->heatOfFormation298, -110.0);

  // Another letter case is another species.
  database.insertSpecies("co", namedRecord("co", 5.0));
  EXPECT_EQ(database.speciesCount(), 2u);
}

TEST(ThermoDatabase, TheStoredNameIsTheKey) {
  ThermoDatabase database;
  database.insertSpecies("N2", namedRecord("other", 1.0));
  EXPECT_EQ(testing::recordOf(database.species, "N2").name, "N2");
  EXPECT_EQ(testing::countOf(database.species, "other"), 0u);
}

TEST(ThermoDatabase, ClearRestoresTheDefaults) {
  const std::vector<std::vector<double>> leftBehind = {
      {300.0, 1000.0, 5000.0, 20000.0, 50000.0, 1e5},  // longer
      {250.0},                                         // shorter
      {}};
  for (const auto& bounds : leftBehind) {
    ThermoDatabase database;
    database.insertSpecies("H2O", namedRecord("H2O", -241826.0));
    database.headerNote = "from a reader";
    database.intervalBounds = bounds;
    database.clear();
    EXPECT_EQ(database.speciesCount(), 0u);
    EXPECT_TRUE(database.headerNote.empty());
    EXPECT_EQ(database.intervalBounds, defaultBounds) << bounds.size();
    // A name stored before clear can be stored afresh.
    database.insertSpecies("H2O", namedRecord("H2O", 1.0));
    EXPECT_EQ(testing::recordOf(database.species, "H2O").heatOfFormation298,
              1.0);
  }
}

}  // namespace
}  // namespace varnel
