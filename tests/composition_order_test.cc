#include "elements/composition_order.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "test_support.h"
#include "thermo/species_record.h"

namespace varnel {
namespace {

using testing::CoutCapture;

// reportOrder, atomic number, count.
using Entry = std::tuple<std::int32_t, std::int32_t, std::int32_t>;

Composition makeComposition(const std::vector<std::pair<int, int>>& elements) {
  Composition composition;
  for (const auto& [atomicNumber, count] : elements) {
    addElement(composition, atomicNumber, count);
  }
  return composition;
}

std::vector<Entry> entriesOf(const OrderedComposition& ordered) {
  std::vector<Entry> entries;
  for (const auto& [order, element] : ordered) {
    entries.emplace_back(order, element.first, element.second);
  }
  return entries;
}

TEST(CompositionOrderTest, OrdersByReportOrder) {
  struct Case {
    std::vector<std::pair<int, int>> elements;  // atomic number, count
    std::vector<Entry> expected;
    UnsupportedElements unsupported;
  };
  const Case cases[] = {
      {{}, {}, {}},
      {{{6, 1}, {1, 4}}, {{300, 6, 1}, {700, 1, 4}}, {}},
      {{{1, 2}, {8, 1}}, {{700, 1, 2}, {800, 8, 1}}, {}},
      {{{7, 1}, {1, 3}}, {{600, 7, 1}, {700, 1, 3}}, {}},
      {{{11, 1}, {17, 1}}, {{140, 11, 1}, {750, 17, 1}}, {}},
      {{{13, 2}, {8, 3}}, {{10, 13, 2}, {800, 8, 3}}, {}},
      // Krypton and xenon share 410: the lower atomic number holds it.
      {{{54, 2}, {36, 1}}, {{410, 36, 1}}, {}},
      // Outside the table: handed back, and sorted after every table
      // element.
      {{{26, 1}, {8, 3}}, {{800, 8, 3}, {10000, 26, 1}}, {26}},
      // Both unknown elements share 10000; each is handed back, in order.
      {{{29, 5}, {26, 2}}, {{10000, 26, 2}}, {26, 29}},
      // Five elements of distinct order are all kept.
      {{{1, 4}, {6, 1}, {7, 1}, {8, 2}, {17, 1}},
       {{300, 6, 1}, {600, 7, 1}, {700, 1, 4}, {750, 17, 1}, {800, 8, 2}},
       {}},
  };
  for (const Case& c : cases) {
    OrderedComposition ordered;
    UnsupportedElements unsupported;
    CoutCapture capture;
    orderComposition(makeComposition(c.elements), ordered, &unsupported);
    EXPECT_EQ(entriesOf(ordered), c.expected);
    EXPECT_EQ(unsupported, c.unsupported);
    EXPECT_EQ(capture.text(), "");  // nothing is printed here
  }
}

TEST(CompositionOrderTest, EarlierEntriesDoNotSurvive) {
  OrderedComposition ordered;
  orderComposition(makeComposition({{6, 1}, {1, 4}}), ordered);
  ASSERT_EQ(ordered.size(), 2u);

  orderComposition(makeComposition({{8, 2}}), ordered);
  EXPECT_EQ(entriesOf(ordered), (std::vector<Entry>{{800, 8, 2}}));

  orderComposition(Composition(), ordered);
  EXPECT_TRUE(ordered.empty());
}

}  // namespace
}  // namespace varnel
