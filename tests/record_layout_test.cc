#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "readers/new_form_layout.h"
#include "readers/old_form_layout.h"

namespace varnel {
namespace {

// The columns of one line that no field covers, as {first, last} runs.
using Gaps = std::vector<std::pair<std::size_t, std::size_t>>;

// What a line of a layout must look like: which columns are left free.
struct LineRule {
  std::size_t line;
  Gaps gaps;
};

// Checks that the fields of each line, taken in column order, neither
// overlap nor leave free columns other than the rules' own, and end at
// column 80; and that the table lists its lines in order, as the walks
// over it expect.
template <typename Item>
void expectTiling(std::span<const RecordField<Item>> layout,
                  const std::vector<LineRule>& rules) {
  constexpr std::size_t lineWidth = 80;
  for (std::size_t i = 1; i < layout.size(); ++i) {
    EXPECT_LE(layout[i - 1].line, layout[i].line) << "entry " << i;
  }
  std::size_t lines = 0;
  for (const RecordField<Item>& field : layout) {
    lines = std::max(lines, field.line + 1);
  }
  ASSERT_EQ(lines, rules.size());
  for (const LineRule& rule : rules) {
    std::vector<RecordField<Item>> fields;
    for (const RecordField<Item>& field : layout) {
      if (field.line == rule.line) fields.push_back(field);
    }
    std::sort(fields.begin(), fields.end(),
              [](const auto& a, const auto& b) { return a.column < b.column; });
    Gaps gaps;
    std::size_t next = 1;
    for (const RecordField<Item>& field : fields) {
      ASSERT_GE(field.width, 1u) << field.label;
      ASSERT_GE(field.column, next)
          << "line " << rule.line << ": " << field.label << " overlaps";
      if (field.column > next) gaps.emplace_back(next, field.column - 1);
      next = field.lastColumn() + 1;
    }
    if (next <= lineWidth) gaps.emplace_back(next, lineWidth);
    EXPECT_EQ(next, lineWidth + 1) << "line " << rule.line;
    EXPECT_EQ(gaps, rule.gaps) << "line " << rule.line;
  }
}

TEST(RecordLayout, OldFormFieldsTileTheirLines) {
  // Line 1 is full; lines 2 and 3 leave 76-78 free, line 4 61-78; the
  // format's line number stands in 79-80 of each.
  expectTiling<OldFormItem>(oldFormLayout, {{0, {}},
                                            {1, {{76, 78}}},
                                            {2, {{76, 78}}},
                                            {3, {{61, 78}}}});
}

TEST(RecordLayout, NewFormFieldsTileTheirLines) {
  // Column 3 and 10 of the data line and 64-65 of the temperature line
  // hold nothing.
  expectTiling<NewFormItem>(newFormLayout, {{0, {}},
                                            {1, {{3, 3}, {10, 10}}},
                                            {2, {{64, 65}}},
                                            {3, {}},
                                            {4, {}}});
}

TEST(RecordLayout, CountsFollowFromTheTables) {
  struct Case {
    const char* what;
    std::size_t value;
    std::size_t expected;
  };
  for (const Case& c : {Case{"old-form record lines", oldFormRecordLines, 4},
                        Case{"old-form element fields", oldFormElementFields,
                             5},
                        Case{"old-form coefficients per interval",
                             oldFormCoefficients, 7},
                        Case{"new-form head lines", newFormHeadLines, 2},
                        Case{"new-form lines per interval",
                             newFormLinesPerInterval, 3},
                        Case{"new-form element fields", newFormElementFields,
                             5},
                        Case{"new-form exponents", newFormExponents, 8}}) {
    EXPECT_EQ(c.value, c.expected) << c.what;
  }
}

}  // namespace
}  // namespace varnel
