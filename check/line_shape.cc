/*
 * Judges a line by the characters at columns taken from the readers' layouts, and answers 0 or
 * false when it does not fit. The new-form checks share blankOrNumber, which refuses other text
 * and notes whether a number was met, so a blank line does not pass as an interval or coefficient
 * line.
 */
#include "check/line_shape.h"

#include "readers/new_form_layout.h"
#include "readers/old_form_layout.h"
#include "text/line_helpers.h"
#include "text/number_inspection.h"

namespace varnel {

namespace {

constexpr OldFormField markerField =
    fieldOf(oldFormLayout, OldFormItem::lineNumber, 1);

constexpr NewFormField intervalShapeFields[] = {
    fieldOf(newFormLayout, NewFormItem::lowBound, 0, 1),
    fieldOf(newFormLayout, NewFormItem::highBound, 0, 1),
    fieldOf(newFormLayout, NewFormItem::exponent, 1, 1)};
constexpr std::size_t coefficientWidth =
    fieldOf(newFormLayout, NewFormItem::coefficient, 1, 1).width;

// Whether field is blank or just a number; holdsNumber is set when it holds
// one.
bool blankOrNumber(std::string_view field, bool& holdsNumber) {
  const NumberIssue issue = inspectNumber(field).issue;
  // Only these two issues refuse a field; a number with another issue still counts as one.
  if (issue == NumberIssue::noNumber || issue == NumberIssue::trailingText) {
    return false;
  }
  if (!trimBlanks(field).empty()) holdsNumber = true;
  return true;
}

}  // namespace

int oldFormLineMarker(std::string_view line) {
  const std::size_t column = markerField.lastColumn();
  if (line.size() < column) return 0;
  const char marker = line[column - 1];
  // With four lines to a record the bound is '5': '4' gives 4, while '0' and '5' give 0.
  return marker >= '1' && marker < static_cast<char>('1' + oldFormRecordLines)
             ? marker - '0'
             : 0;
}

std::size_t endingAmpersandColumn(std::string_view line) {
  constexpr char commentMark = '!';
  constexpr char ampersand = '&';
  const std::string_view text = line.substr(0, line.find(commentMark));
  // Only spaces are skipped, so a tab after the & gives 0. For "H 1 & ! more" the result is 5.
  const std::size_t last = text.find_last_not_of(' ');
  return last != std::string_view::npos && text[last] == ampersand
             ? last + 1
             : 0;
}

std::size_t oldFormContinuationColumn(std::string_view line,
                                      std::string_view nextLine) {
  const std::size_t column = markerField.lastColumn();
  if (line.size() >= column && line[column - 1] == '&') return column;
  const std::size_t ending = endingAmpersandColumn(line);
  constexpr int secondLine = 2;
  // An & ending at column 60 gives 0; one at column 85 gives 85, unless nextLine is marked 2.
  if (ending <= column || oldFormLineMarker(nextLine) == secondLine) return 0;
  return ending;
}

bool looksLikeIntervalLine(std::string_view line) {
  bool holdsNumber = false;
  for (const NewFormField& field : intervalShapeFields) {
    if (!blankOrNumber(field.cut(line), holdsNumber)) return false;
  }
  return holdsNumber;
}

bool looksLikeCoefficientLine(std::string_view line) {
  bool holdsNumber = false;
  // The steps run to the line's end, so text after the last coefficient is judged too; an empty
  // line gives false.
  for (std::size_t column = 1; column <= line.size();
       column += coefficientWidth) {
    if (!blankOrNumber(cutField(line, column, coefficientWidth),
                       holdsNumber)) {
      return false;
    }
  }
  return holdsNumber;
}

}  // namespace varnel
