#ifndef VARNEL_READERS_RECORD_FIELD_H_
#define VARNEL_READERS_RECORD_FIELD_H_

#include <array>
#include <cstddef>
#include <string_view>

#include "text/line_helpers.h"

namespace varnel {

// One fixed-column field of a record, as a form's layout table gives it:
// the line of the record it stands on (0-based), its first column (1-based,
// on the line as readDataLine delivers it) and its width. what says what it
// holds, with its 1-based index among fields of that kind (element k,
// coefficient a_i, exponent e_i; 0 when it is the only one) and the interval
// it belongs to (1-based; 0 for the record's own fields). label names it in
// messages ("low bound", "upper a6").
template <typename Item>
struct RecordField {
  std::size_t line = 0;
  std::size_t column = 0;
  std::size_t width = 0;
  Item what{};
  std::size_t index = 0;
  std::size_t interval = 0;
  std::string_view label;

  // The last column the field covers.
  constexpr std::size_t lastColumn() const { return column + width - 1; }

  // The field cut from line, as far as the line reaches.
  std::string_view cut(std::string_view text) const {
    return cutField(text, column, width);
  }
};

// The field of layout that holds what (with that index and interval). For
// constant expressions only (constexpr objects), where a field the table
// lacks fails the build; nothing calls it while the program runs.
template <typename Item, std::size_t size>
constexpr RecordField<Item> fieldOf(const RecordField<Item> (&layout)[size],
                                    Item what, std::size_t index = 0,
                                    std::size_t interval = 0) {
  for (const RecordField<Item>& field : layout) {
    if (field.what == what && field.index == index &&
        field.interval == interval) {
      return field;
    }
  }
  throw "the layout has no such field";
}

// The fields of layout that hold what with the indices 1 to count, in
// index order. For constant expressions only, as fieldOf.
template <std::size_t count, typename Item, std::size_t size>
constexpr std::array<RecordField<Item>, count> fieldsOf(
    const RecordField<Item> (&layout)[size], Item what,
    std::size_t interval = 0) {
  std::array<RecordField<Item>, count> fields{};
  for (std::size_t i = 0; i < count; ++i) {
    fields[i] = fieldOf(layout, what, i + 1, interval);
  }
  return fields;
}

// The field of a layout table that holds what, as a constant:
// fieldAt<oldFormLayout, OldFormItem::date>.
template <const auto& layout, auto what, std::size_t index = 0,
          std::size_t interval = 0>
inline constexpr auto fieldAt = fieldOf(layout, what, index, interval);

// Its fields that hold what with the indices 1 to count, as a constant.
template <const auto& layout, auto what, std::size_t count,
          std::size_t interval = 0>
inline constexpr auto fieldsAt = fieldsOf<count>(layout, what, interval);

// How many fields of layout hold what.
template <typename Item, std::size_t size>
constexpr std::size_t countOf(const RecordField<Item> (&layout)[size],
                              Item what) {
  std::size_t count = 0;
  for (const RecordField<Item>& field : layout) {
    if (field.what == what) ++count;
  }
  return count;
}

// The lines a layout spans: one past the highest line of its fields.
template <typename Item, std::size_t size>
constexpr std::size_t linesOf(const RecordField<Item> (&layout)[size]) {
  std::size_t lines = 0;
  for (const RecordField<Item>& field : layout) {
    if (field.line + 1 > lines) lines = field.line + 1;
  }
  return lines;
}

// The width of the widest line of a layout: the last column of its fields.
template <typename Item, std::size_t size>
constexpr std::size_t lineWidthOf(const RecordField<Item> (&layout)[size]) {
  std::size_t width = 0;
  for (const RecordField<Item>& field : layout) {
    if (field.lastColumn() > width) width = field.lastColumn();
  }
  return width;
}

// The highest interval a field of layout belongs to.
template <typename Item, std::size_t size>
constexpr std::size_t intervalsOf(const RecordField<Item> (&layout)[size]) {
  std::size_t intervals = 0;
  for (const RecordField<Item>& field : layout) {
    if (field.interval > intervals) intervals = field.interval;
  }
  return intervals;
}

// The first line of layout that holds a field of an interval.
template <typename Item, std::size_t size>
constexpr std::size_t firstIntervalLineOf(
    const RecordField<Item> (&layout)[size]) {
  std::size_t first = linesOf(layout);
  for (const RecordField<Item>& field : layout) {
    if (field.interval > 0 && field.line < first) first = field.line;
  }
  return first;
}

// The line of default bounds after the THERMO line: count fields of width
// columns each, from column 1.
struct BoundsLineLayout {
  std::size_t count = 0;
  std::size_t width = 0;

  // The first column of bound i (0-based).
  constexpr std::size_t columnOf(std::size_t i) const { return 1 + width * i; }
  // Bound i cut from line, as far as the line reaches.
  std::string_view cut(std::string_view line, std::size_t i) const {
    return cutField(line, columnOf(i), width);
  }
  // The first column after the bound fields.
  constexpr std::size_t endColumn() const { return columnOf(count); }
};

}  // namespace varnel

#endif  // VARNEL_READERS_RECORD_FIELD_H_
