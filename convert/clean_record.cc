/*
 * Decides whether a record's raw lines hold plainly written numbers in the numeric fields of the
 * old or new form. Each check first takes the lines through readerLineOf, then walks its layout
 * table and puts the numeric fields through plainWithin, stopping at the first that fails. A false
 * result does not always mean a badly written number: a wrong count of lines, a control byte or a
 * new-form record too long for the fixed array gives it too.
 */
#include "convert/clean_record.h"

#include <array>
#include <cstddef>

#include "check/plain_number.h"
#include "readers/new_form_layout.h"
#include "readers/new_form_record.h"
#include "readers/old_form_layout.h"
#include "text/control_scan.h"

namespace varnel {

namespace {

// line without a final carriage return, when it holds no other control
// byte: the line the reader holds; false otherwise.
bool readerLineOf(std::string_view raw, std::string_view& line) {
  if (raw.ends_with('\r')) raw.remove_suffix(1);
  const char* end = raw.data() + raw.size();
  if (findControlByte(raw.data(), end) != end) return false;
  line = raw;
  return true;
}

// Whether the field lies within line and is plain, as an integer or as a
// number.
bool plainWithin(std::string_view line, std::size_t lastColumn,
                 std::string_view text, bool integer) {
  // A line that ends inside the field fails even if the characters present read as a number: a
  // last column of 80 needs at least 80 characters.
  return line.size() >= lastColumn &&
         (integer ? isPlainInteger(text) : isPlainNumber(text));
}

}  // namespace

bool oldFormRecordIsClean(std::span<const std::string_view> lines) {
  if (lines.size() != oldFormRecordLines) return false;
  std::array<std::string_view, oldFormRecordLines> held;
  for (std::size_t i = 0; i < oldFormRecordLines; ++i) {
    if (!readerLineOf(lines[i], held[i])) return false;
  }
  for (const OldFormField& field : oldFormLayout) {
    // Other fields are passed over, so their wording cannot fail the record, though a control byte
    // in them already has, as whole lines were scanned above.
    const bool numeric = field.what == OldFormItem::lowBound ||
                         field.what == OldFormItem::highBound ||
                         field.what == OldFormItem::commonBound ||
                         field.what == OldFormItem::coefficient;
    if (!numeric) continue;
    const std::string_view line = held[field.line];
    if (!plainWithin(line, field.lastColumn(), field.cut(line), false)) {
      return false;
    }
  }
  return true;
}

bool newFormRecordIsClean(std::span<const std::string_view> lines) {
  if (lines.size() < newFormHeadLines) return false;
  std::string_view dataLine;
  if (!readerLineOf(lines[1], dataLine)) return false;
  // The data line is read ahead of the rest because its interval count decides how many lines the
  // record must have.
  const std::size_t intervals =
      newFormHeldIntervals(newFormIntervalCount(dataLine), lines.size());
  if (lines.size() != newFormHeadLines + intervals * newFormLinesPerInterval) {
    return false;
  }
  // The reader's lines, held for records of up to ten intervals.
  constexpr std::size_t heldLines =
      newFormHeadLines + 10 * newFormLinesPerInterval;
  // This has to precede the loop below, which would otherwise write past the end of held. A longer
  // record is refused whatever its fields contain.
  if (lines.size() > heldLines) return false;
  std::array<std::string_view, heldLines> held;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (!readerLineOf(lines[i], held[i])) return false;
  }
  for (const NewFormField& field : newFormLayout) {
    bool integer = false;
    switch (field.what) {
      case NewFormItem::intervalCount:
      case NewFormItem::phase:
        integer = true;
        break;
      case NewFormItem::molecularWeight:
      case NewFormItem::heatOfFormation:
      case NewFormItem::lowBound:
      case NewFormItem::highBound:
      case NewFormItem::exponent:
      case NewFormItem::h298MinusH0:
      case NewFormItem::coefficient:
      case NewFormItem::enthalpyConstant:
      case NewFormItem::entropyConstant:
        break;
      default:
        continue;
    }
    // The layout describes an interval's fields once. Interval 0 marks a field outside the
    // repeated block, checked a single time; the others are checked once per interval, and not at
    // all when there are none.
    const std::size_t repeats = field.interval == 0 ? 1 : intervals;
    for (std::size_t k = 0; k < repeats; ++k) {
      // Each further interval lies newFormLinesPerInterval lines lower, so the third (k = 2) is
      // read two such blocks below field.line.
      const std::string_view line =
          held[field.line + k * newFormLinesPerInterval];
      if (!plainWithin(line, field.lastColumn(), field.cut(line), integer)) {
        return false;
      }
    }
  }
  return true;
}

}  // namespace varnel
