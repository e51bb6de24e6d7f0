// The species map behind ThermoDatabase::species: records stored as they
// come, one stable sort for the walk that also drops later records of a
// name. Whatever it does inside, it must walk exactly as an ordered map of
// std::string would, the first record of a name kept.

#include <gtest/gtest.h>

#include <cstdint>
#include <iterator>
#include <map>
#include <random>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "thermo/species_map.h"

namespace varnel {
namespace {

SpeciesRecord taggedRecord(const std::string& name, double tag) {
  SpeciesRecord record;
  record.name = name;
  record.heatOfFormation298 = tag;
  return record;
}

// Inserts every name with its position as the tag, into the map under test
// and into std::map (first of a name kept in both), and compares the walks
// and the lookups. With walkEvery, the map is also walked after every so
// many insertions, so that later records of a name meet a sorted order.
void expectWalksLikeStdMap(const std::vector<std::string>& names,
                           std::size_t walkEvery = 0) {
  SpeciesMap species;
  std::map<std::string, double> reference;
  for (std::size_t i = 0; i < names.size(); ++i) {
    const double tag = static_cast<double>(i);
    species.insert(names[i], taggedRecord(names[i], tag));
    reference.try_emplace(names[i], tag);
    if (walkEvery != 0 && i % walkEvery == 0) {
      ASSERT_EQ(species.size(), reference.size()) << "after name #" << i;
    }
  }
  ASSERT_EQ(species.size(), reference.size());
  auto expected = reference.begin();
  for (const auto& [name, record] : species) {
    ASSERT_NE(expected, reference.end());
    EXPECT_EQ(name, expected->first);
    EXPECT_EQ(std::string_view(record.name), expected->first);
    EXPECT_EQ(record.heatOfFormation298, expected->second) << name;
    ++expected;
  }
  EXPECT_EQ(expected, reference.end());
  for (const auto& [name, tag] : reference) {
    const SpeciesRecord* record = species.lookup(name);
    ASSERT_NE(record, nullptr) << name;
    EXPECT_EQ(record->heatOfFormation298, tag) << name;
  }
}

// Names that differ only past the 16 bytes compared as integers, or in
// zero bytes, or in bytes of 0x80 and above, where a shortcut in the
// comparison would show.
TEST(SpeciesMap, WalksInByteOrderWhereComparisonsAreHard) {
  using namespace std::string_literals;
  expectWalksLikeStdMap({
      "C10H21O2-CH2OOH-A", "C10H21O2-CH2OOH-B", "C10H21O2-CH2OOH",
      "C10H21O2-CH2OOHA", "C10H21O2-CH2OO",   "C10H21O2-CH2OOH-A",
      "ABCDEFGH",          "ABCDEFGH\x01",     "ABCDEFG",
      "ABCDEFGH"s + '\0',  "ABCDEFGH"s + '\0' + 'A', "A\0B"s,
      "A"s + '\0',         "A",                "",
      "\x80",              "\xFF\xFF",         "\x7F",
      "0123456789abcdef\x80", "0123456789abcdef\x7F", "0123456789abcdef",
      "co",                "CO",               "CO ",
  });
}

// Many names sharing prefixes, with repeats whose later records must be
// dropped, read all at once and with walks in between.
TEST(SpeciesMap, WalksInByteOrderOnManyNames) {
  std::mt19937_64 random(42);
  const std::string stems[] = {"C", "CH", "C2H5O", "NC7H16-", "C10H21O2-CH2OOH"};
  std::vector<std::string> names;
  for (int i = 0; i < 30000; ++i) {
    std::string name = stems[random() % 5];
    const int tail = static_cast<int>(random() % 6);
    for (int k = 0; k < tail; ++k) {
      name += "0AZaz-()"[random() % 8];
    }
    names.push_back(name);
  }
  expectWalksLikeStdMap(names);
  expectWalksLikeStdMap(names, 997);
  expectWalksLikeStdMap(names, 1);
}

TEST(SpeciesMap, StoredRecordsStayPutAndInsertionsAfterAWalkJoinIt) {
  SpeciesMap species;
  species.insert("N2", taggedRecord("N2", 1.0));
  ASSERT_NE(species.begin(), species.end());  // a walk before more names
  const SpeciesRecord* first = species.lookup("N2");
  for (int i = 0; i < 5000; ++i) {
    std::string name = "X";
    name += std::to_string(i);
    species.insert(name, taggedRecord(name, 2.0));
  }
  species.insert("N2", taggedRecord("N2", 3.0));
  EXPECT_EQ(species.lookup("N2"), first);
  EXPECT_EQ(first->heatOfFormation298, 1.0);

  species.insert("A", taggedRecord("A", 4.0));
  EXPECT_EQ(species.begin()->first, "A");
  EXPECT_EQ(std::next(species.begin())->first, "N2");
  EXPECT_EQ(&std::next(species.begin())->second, first);
  EXPECT_EQ(species.size(), 5002u);
}

TEST(SpeciesMap, LookupsOfPresentAndAbsentNames) {
  SpeciesMap species;
  EXPECT_EQ(species.lookup("CO"), nullptr);  // empty
  EXPECT_EQ(species.begin(), species.end());
  EXPECT_TRUE(species.empty());
  species.insert("CO", taggedRecord("CO", -110.0));
  EXPECT_FALSE(species.empty());
  ASSERT_NE(species.lookup("CO"), nullptr);
  EXPECT_EQ(species.lookup("CO")->heatOfFormation298, -110.0);
  EXPECT_EQ(species.lookup("co"), nullptr);
  EXPECT_EQ(species.lookup("CO "), nullptr);
  EXPECT_EQ(species.lookup("CO2"), nullptr);
  EXPECT_EQ(species.lookup("C"), nullptr);
  EXPECT_EQ(species.lookup(""), nullptr);
}

// Lookups between insertions, as a sink comparing duplicates makes them:
// the first record of a name, whether it lies in the part sorted last or
// among the records stored since, and never a later one; walks in between
// make the order, and moves keep what is indexed.
TEST(SpeciesMap, LookupsWhileStoringFindTheFirstRecordOfAName) {
  std::mt19937 random(7);
  std::uniform_int_distribution<int> nameOf(0, 300);
  SpeciesMap species;
  std::map<std::string, double> reference;
  for (int i = 0; i < 6000; ++i) {
    std::string name = std::to_string(nameOf(random));
    name.insert(0, 1, 'S');
    species.insert(name, taggedRecord(name, i));
    reference.try_emplace(name, i);
    std::string probe = std::to_string(nameOf(random));
    probe.insert(0, 1, 'S');
    const SpeciesRecord* found = species.lookupWhileStoring(probe);
    const auto expected = reference.find(probe);
    if (expected == reference.end()) {
      EXPECT_EQ(found, nullptr) << probe << " at " << i;
    } else {
      ASSERT_NE(found, nullptr) << probe << " at " << i;
      EXPECT_EQ(found->heatOfFormation298, expected->second) << probe;
    }
    if (i % 1000 == 999) {
      ASSERT_EQ(species.size(), reference.size());
    }
    if (i == 3500) species = SpeciesMap(std::move(species));
  }
  ASSERT_EQ(species.size(), reference.size());
  for (const auto& [name, tag] : reference) {
    ASSERT_NE(species.lookupWhileStoring(name), nullptr) << name;
    EXPECT_EQ(species.lookupWhileStoring(name)->heatOfFormation298, tag);
    EXPECT_EQ(species.lookup(name), species.lookupWhileStoring(name));
  }
  EXPECT_EQ(species.lookupWhileStoring("S301"), nullptr);
}

TEST(SpeciesMap, MovesKeepTheRecordsAndLeaveAnEmptyMap) {
  SpeciesMap original;
  for (const char* name : {"O2", "H2", "N2"}) {
    original.insert(name, taggedRecord(name, 1.0));
  }
  const SpeciesRecord* stored = original.lookup("O2");
  SpeciesMap moved = std::move(original);
  EXPECT_EQ(moved.lookup("O2"), stored);  // the records did not move
  EXPECT_EQ(moved.begin()->first, "H2");
  EXPECT_TRUE(original.empty());  // NOLINT(bugprone-use-after-move)
  EXPECT_EQ(original.begin(), original.end());
  original.insert("O2", taggedRecord("O2", 5.0));
  EXPECT_EQ(original.lookup("O2")->heatOfFormation298, 5.0);

  SpeciesMap assigned;
  assigned.insert("AR", taggedRecord("AR", 2.0));
  assigned = std::move(moved);
  EXPECT_EQ(assigned.size(), 3u);
  EXPECT_EQ(assigned.lookup("AR"), nullptr);
  std::vector<std::string> names;
  for (const auto& [name, record] : assigned) names.emplace_back(name);
  EXPECT_EQ(names, (std::vector<std::string>{"H2", "N2", "O2"}));
  assigned.clear();
  EXPECT_TRUE(assigned.empty());
  EXPECT_EQ(assigned.lookup("O2"), nullptr);
  assigned.insert("O2", taggedRecord("O2", 6.0));
  EXPECT_EQ(assigned.size(), 1u);
}

}  // namespace
}  // namespace varnel
