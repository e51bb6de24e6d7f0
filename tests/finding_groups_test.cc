/*
 * Checks groupFileLevelCauses on random lists of findings against a slower reference that works on
 * copies. The function under test changes the list itself and returns a place for each finding, so
 * the test first lays the findings out by those places and then compares them field by field with
 * the reference result. Warnings about the same element share one message, and that shared message
 * is what makes them one cause.
 */
#include "check/finding_groups.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <map>
#include <random>
#include <string>
#include <utility>
#include <vector>

namespace varnel {
namespace {

// The grouping the plain way, each note a copy and the result a new list:
// what groupFileLevelCauses, which folds in place and says where each
// finding goes, must give.
std::vector<Finding> groupedPlainly(const std::vector<Finding>& findings) {
  // Points into the finding's own texts, so the result lasts only as long as that finding; null
  // means the finding takes no part in grouping.
  auto elementOf = [](const Finding& finding) -> const std::string* {
    if (finding.code != FindingCode::elementNotShown) return nullptr;
    for (const auto& [name, text] : finding.texts) {
      if (name == "element") return &text;
    }
    return nullptr;
  };
  // Ordered by message, so the notes come out cause by cause in message order, while the indices
  // within a cause rise.
  std::map<std::string, std::vector<std::size_t>> causes;
  for (std::size_t i = 0; i < findings.size(); ++i) {
    if (elementOf(findings[i]) != nullptr) {
      causes[findings[i].message].push_back(i);
    }
  }
  // A cause of a single species keeps its finding unchanged and gets no note.
  std::erase_if(causes, [](const auto& cause) {
    return cause.second.size() < 2;
  });
  std::vector<Finding> kept = findings;
  std::vector<Finding> notes;
  std::vector<bool> folded(findings.size(), false);
  for (const auto& [message, members] : causes) {
    const std::string element = *elementOf(findings[members.front()]);
    // The first member gets a note too, though it also stays as the summary. Three findings at 2,
    // 5 and 9 leave 2 reworded, drop 5 and 9 and add three notes, so each cause lengthens the list
    // by one.
    for (const std::size_t i : members) {
      Finding note = findings[i];
      note.code = FindingCode::elementNotShownSpecies;
      note.message = element + " is left out of this species' row";
      notes.push_back(note);
      folded[i] = i != members.front();
    }
    Finding& first = kept[members.front()];
    first.message = message + " of " + std::to_string(members.size()) +
                    " species (the notes list them)";
    first.species.clear();
    first.values.emplace_back("speciesCount",
                              static_cast<double>(members.size()));
  }
  std::vector<Finding> result;
  for (std::size_t i = 0; i < kept.size(); ++i) {
    if (!folded[i]) result.push_back(kept[i]);
  }
  result.insert(result.end(), notes.begin(), notes.end());
  return result;
}

Finding elementWarning(const std::string& element, std::size_t line) {
  // The message names neither line nor species, or no two findings would share a cause.
  std::string message = "\"";
  message += element;
  message += "\" is not in Varnel's element table: the report leaves it out";
  const std::string species = std::to_string(line) + "S";
  Finding finding = makeFinding(FindingCode::elementNotShown, line,
                                std::move(message), species);
  finding.column = 30;
  finding.texts = {{"element", element}};
  finding.values = {{"count", 1.0}};
  return finding;
}

// Lists of findings of several causes, interleaved with other findings
// and causes of one species, grouped as the plain way groups them.
TEST(FindingGroups, GroupingInPlaceGivesThePlainGrouping) {
  const std::vector<std::string> elements = {"W", "MO", "U", "ZR", "FE"};
  // The fixed seed gives the same lists on every run, so a failing round can be repeated.
  std::mt19937 random(23);
  for (int round = 0; round < 200; ++round) {
    std::vector<Finding> findings;
    // From 0 to 39 findings, so empty lists are tried as well.
    const std::size_t count = random() % 40;
    for (std::size_t line = 1; line <= count; ++line) {
      if (random() % 3 == 0) {
        findings.push_back(makeFinding(FindingCode::duplicate, line,
                                       "another finding " +
                                           std::to_string(line)));
      } else {
        findings.push_back(
            elementWarning(elements[random() % elements.size()], line));
      }
    }
    // Must come before the call below, which rewrites findings.
    const std::vector<Finding> expected = groupedPlainly(findings);
    const std::vector<std::size_t> place = groupFileLevelCauses(findings);
    ASSERT_EQ(findings.size(), expected.size()) << "round " << round;
    ASSERT_EQ(place.size(), findings.size()) << "round " << round;
    std::vector<Finding> grouped(findings.size());
    for (std::size_t i = 0; i < findings.size(); ++i) {
      ASSERT_LT(place[i], grouped.size());
      // place[i] is where finding i goes, not where it comes from.
      grouped[place[i]] = findings[i];
    }
    for (std::size_t i = 0; i < grouped.size(); ++i) {
      SCOPED_TRACE("round " + std::to_string(round) + ", finding " +
                   std::to_string(i));
      EXPECT_EQ(grouped[i].code, expected[i].code);
      EXPECT_EQ(grouped[i].line, expected[i].line);
      EXPECT_EQ(grouped[i].column, expected[i].column);
      EXPECT_EQ(grouped[i].species, expected[i].species);
      EXPECT_EQ(grouped[i].message, expected[i].message);
      EXPECT_EQ(grouped[i].values, expected[i].values);
      EXPECT_EQ(grouped[i].texts, expected[i].texts);
    }
  }
}

}  // namespace
}  // namespace varnel
