#include "check/finding_order.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <numeric>
#include <random>
#include <string>
#include <vector>

namespace varnel {
namespace {

// The plain way: the findings laid out in place's order, then a stable
// sort by line with the notes last.
std::vector<Finding> orderedPlainly(const std::vector<Finding>& findings,
                                    const std::vector<std::size_t>& place) {
  std::vector<Finding> laidOut(findings.size());
  for (std::size_t i = 0; i < findings.size(); ++i) {
    laidOut[place.empty() ? i : place[i]] = findings[i];
  }
  std::stable_sort(laidOut.begin(), laidOut.end(),
                   [](const Finding& a, const Finding& b) {
                     const bool aNote = a.severity() == Severity::note;
                     const bool bNote = b.severity() == Severity::note;
                     if (aNote != bNote) return bNote;
                     return !aNote && a.line < b.line;
                   });
  return laidOut;
}

// Lists with few lines (so many ties), notes among warnings and errors,
// lines of 0, runs already in order, and places that shuffle the findings,
// keep them, or are not given.
TEST(FindingOrder, SortingKeysGivesTheStableSort) {
  const FindingCode codes[] = {FindingCode::duplicate, FindingCode::summary,
                               FindingCode::badRange,
                               FindingCode::elementNotShownSpecies};
  std::mt19937 random(7);
  for (int round = 0; round < 300; ++round) {
    const std::size_t count = random() % 60;
    const std::size_t lines = 1 + random() % 12;
    std::vector<Finding> findings;
    for (std::size_t i = 0; i < count; ++i) {
      // Every fourth list comes in runs of rising lines.
      const std::size_t line =
          round % 4 == 0 ? i % (lines + 1) : random() % lines;
      findings.push_back(makeFinding(codes[random() % std::size(codes)], line,
                                     "finding " + std::to_string(i)));
    }
    std::vector<std::size_t> place(count);
    std::iota(place.begin(), place.end(), 0);
    if (round % 3 == 1) std::shuffle(place.begin(), place.end(), random);
    if (round % 3 == 2) place.clear();
    const std::vector<Finding> expected = orderedPlainly(findings, place);
    putInReportOrder(findings, place);
    ASSERT_EQ(findings.size(), expected.size());
    for (std::size_t i = 0; i < findings.size(); ++i) {
      EXPECT_EQ(findings[i].message, expected[i].message)
          << "round " << round << ", finding " << i;
    }
  }
}

}  // namespace
}  // namespace varnel
