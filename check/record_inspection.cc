/*
 * Goes over the fields of one framed record, or of the line of default bounds, and reports to a
 * sink what does not read as written. The two record inspectors cut fields by the layout tables,
 * pass over numbers that a quick test finds plain, and hand the rest to inspectNumberField.
 * Element fields go to inspectElementField, and the spans gathered along a line go to
 * inspectLineLength once its fields are done. Position and species travel in a ReaderDiagnostic
 * passed by value, so what a helper fills in stays out of the caller's copy. No state outlives a
 * call.
 */
#include "check/record_inspection.h"

#include <algorithm>
#include <array>
#include <iterator>

#include "check/plain_number.h"
#include "elements/element_index.h"
#include "elements/element_table.h"
#include "readers/new_form_layout.h"
#include "readers/new_form_record.h"
#include "readers/old_form_layout.h"
#include "readers/old_form_record.h"
#include "text/line_helpers.h"
#include "text/number_parsing.h"
#include "thermo/species_record.h"

namespace varnel {

void inspectNumberField(DiagnosticsSink& sink, ReaderDiagnostic base,
                        std::string_view raw, std::string_view read,
                        bool integer) {
  const NumberInspection found =
      integer ? inspectInteger(read) : inspectNumber(read);
  // A difference between raw and read means blanks were filled in before conversion. That alone is
  // worth a report, even when the filled text has no issue of its own.
  const bool filled = raw != read;
  if (found.issue == NumberIssue::none && !filled) return;

  base.text = raw;
  base.read = read;
  base.issue = found.issue;
  base.value =
      integer ? static_cast<double>(parseInteger(read)) : parseReal(read);
  // A missing exponent letter still leaves a number that can be read, so it ranks with filled
  // blanks as a repair. Other issues make the field unreadable.
  const bool mended = found.issue == NumberIssue::none ||
                      found.issue == NumberIssue::letterlessExponent;
  base.event =
      mended ? ReaderEvent::repairedNumber : ReaderEvent::unreadableNumber;
  if (found.issue != NumberIssue::none) {
    // The column arrives as the field's first column and moves on to the trouble itself: a field
    // at column 16 with an issue at offset 3 is reported at column 19. An issue takes precedence
    // over a filled blank.
    base.column += found.offset;
  } else {
    // The first blank that was filled in.
    std::size_t i = 0;
    while (i < raw.size() && raw[i] == read[i]) ++i;
    base.column += i;
  }
  sink.report(base);
}

// Expects fields in column order. With spans 1-15 and 16-30 and a line of 20 characters, the first
// is whole and the second is cut, so read becomes columns 16 to 20 and the reported column is 21.
void inspectLineLength(DiagnosticsSink& sink, ReaderDiagnostic base,
                       std::string_view line,
                       std::span<const FieldSpan> fields) {
  std::string names;
  std::size_t concerned = 0;
  for (const FieldSpan& field : fields) {
    if (line.size() >= field.last) continue;
    const bool missing = line.size() < field.first;
    // A field cut after a blank is let pass. The call to back() needs a line that is not empty,
    // which the test of missing ensures: a line that reaches a 1-based first column has at least
    // one character.
    if (!missing && line.back() == ' ') continue;
    // Only the first field concerned can be cut; those after it are
    // missing whole.
    if (!missing) base.read = line.substr(field.first - 1);
    if (!names.empty()) names += ", ";
    names += field.name;
    ++concerned;
  }
  if (concerned == 0) return;
  base.event = ReaderEvent::shortLine;
  base.column = line.size() + 1;
  base.text = line;
  base.what = names;
  base.count = concerned;
  sink.report(base);
}

bool looksLikeElementSymbol(std::string_view text) {
  if (text.empty()) return false;
  for (const char c : text) {
    if (!(c >= 'A' && c <= 'Z') && !(c >= 'a' && c <= 'z')) return false;
  }
  return true;
}

void inspectBoundsLine(DiagnosticsSink& sink, std::string_view line,
                       std::size_t lineNumber, const BoundsLineLayout& layout) {
  ReaderDiagnostic base;
  base.line = lineNumber;
  base.what = "default bound";
  for (std::size_t i = 0; i < layout.count; ++i) {
    const std::string_view field = layout.cut(line, i);
    base.column = layout.columnOf(i);
    base.index = i + 1;
    // The field serves as both raw and read because no blanks are filled in bounds, so a report
    // can come only from an issue in the number.
    inspectNumberField(sink, base, field, field);
  }
}

void inspectElementField(DiagnosticsSink& sink, ReaderDiagnostic element,
                         std::string_view line, std::size_t symbolColumn,
                         std::size_t symbolWidth, std::size_t countColumn,
                         std::size_t countWidth,
                         std::int32_t (*countOf)(std::string_view)) {
  const std::string_view field = cutField(line, symbolColumn, symbolWidth);
  if (trimBlanks(field).empty()) return;
  // The element index answers as the table does for the field trimmed and
  // in capitals, without making that text.
  if (elementIndex().atomicNumberOfField(field) < 0) {
    const std::string symbol = toUpperCopy(trimBlanks(field));
    if (!looksLikeElementSymbol(symbol)) return;
    element.text = symbol;
    element.column = symbolColumn;
    element.event = ReaderEvent::unknownElement;
    element.what = "element symbol";
    sink.report(element);
    return;
  }
  const std::string_view count =
      trimBlanks(cutField(line, countColumn, countWidth));
  // The count is read twice: as the real number written, and as the integer the decoder keeps.
  // Comparing the two shows whether anything was lost on the way.
  const double written = parseReal(count);
  const std::int32_t stored = countOf(count);
  // A blank count beside a known symbol is not plain, so it goes on to the report below instead of
  // passing as 0.
  const bool plain =
      !count.empty() && inspectNumber(count).issue == NumberIssue::none;
  // A count of 0 is how the format marks an unused element field.
  if (plain && (written == 0.0 ||
                (stored > 0 && written == static_cast<double>(stored)))) {
    return;
  }
  const std::string symbol = toUpperCopy(trimBlanks(field));
  element.text = symbol;
  element.event = ReaderEvent::oddAtomCount;
  element.what = "atom count";
  element.column = countColumn;
  element.read = count;
  element.value = static_cast<double>(stored);
  sink.report(element);
}

namespace {

// The element fields of a record line, symbol k with count k.
template <typename Fields>
void inspectElements(DiagnosticsSink& sink, const ReaderDiagnostic& base,
                     std::string_view line, const Fields& symbols,
                     const Fields& counts,
                     std::int32_t (*countOf)(std::string_view)) {
  for (std::size_t k = 0; k < symbols.size(); ++k) {
    // A fresh copy for each field keeps the text, event and column set for one element from
    // showing up in the next.
    ReaderDiagnostic element = base;
    element.index = k + 1;
    inspectElementField(sink, element, line, symbols[k].column,
                        symbols[k].width, counts[k].column, counts[k].width,
                        countOf);
  }
}

}  // namespace

void inspectOldFormRecord(std::span<const std::string> lines,
                          std::span<const std::size_t> lineNumbers,
                          DiagnosticsSink& sink, bool elements) {
  using namespace oldFormFields;
  LineStorage storage;
  PaddedLines padded;
  PaddedLines asRead;
  for (std::size_t i = 0; i < oldFormRecordLines; ++i) {
    // Fields are cut from the padded lines, while the length check needs the lines as read, since
    // padding would hide a short one. A line that is absent becomes an empty view, and its numeric
    // fields then count as missing whole.
    padded[i] = paddedOldFormLine(lines, i, storage[i]);
    asRead[i] =
        i < lines.size() ? std::string_view(lines[i]) : std::string_view();
  }
  const std::string_view name = oldFormName(padded[0]);
  if (name.empty()) return;

  auto lineNumberOf = [&](std::size_t i) {
    return i < lineNumbers.size() ? lineNumbers[i] : 0;
  };
  ReaderDiagnostic base;
  base.recordLine = lineNumberOf(0);
  base.species = name;

  // The elements first, then line by line the numbers of the fit, each line
  // checked for ending before them.
  base.line = lineNumberOf(0);
  if (elements) {
    inspectElements(
        sink, base, padded[0],
        fieldsAt<oldFormLayout, OldFormItem::elementSymbol,
                 oldFormElementFields>,
        fieldsAt<oldFormLayout, OldFormItem::atomCount, oldFormElementFields>,
        parseInteger);
  }
  // Room for the whole layout, so the spans of a single line always fit.
  std::array<FieldSpan, std::size(oldFormLayout)> spans;
  std::size_t spanCount = 0;
  for (std::size_t f = 0; f < std::size(oldFormLayout); ++f) {
    const OldFormField& field = oldFormLayout[f];
    base.line = lineNumberOf(field.line);
    const bool bound = field.what == OldFormItem::lowBound ||
                       field.what == OldFormItem::highBound ||
                       field.what == OldFormItem::commonBound;
    const bool numeric = bound || field.what == OldFormItem::coefficient;
    const std::string_view raw = field.cut(padded[field.line]);
    // The quick test comes first so that an ordinary number costs neither a copy of the diagnostic
    // nor a full inspection.
    if (numeric && !isPlainNumber(raw)) {
      ReaderDiagnostic number = base;
      number.column = field.column;
      if (bound) {
        number.what = field.label;
        inspectNumberField(sink, number, raw, raw);
      } else {
        // Blanks are filled into a local buffer so that raw keeps the file's text for the report.
        // The buffer holds coefficientWidth characters, and raw must not be wider.
        std::array<char, coefficientWidth> filled;
        fillNumberBlanksInto(raw, filled.data());
        number.what = "coefficient";
        number.index = field.index;
        number.interval = field.interval;
        inspectNumberField(sink, number, raw,
                           std::string_view(filled.data(), raw.size()));
      }
    }
    // Plain numbers are added too: a field cut short by the line's end can still look like a good
    // number.
    if (numeric) {
      spans[spanCount++] = {field.column, field.lastColumn(), field.label};
    }
    // A line is finished when the next layout entry lies on another line, so the layout must keep
    // the fields of a line together. The test for the last entry comes first to keep f + 1 inside
    // the table.
    const bool lineEnds = f + 1 == std::size(oldFormLayout) ||
                          oldFormLayout[f + 1].line != field.line;
    if (lineEnds) {
      inspectLineLength(sink, base, asRead[field.line],
                        std::span(spans.data(), spanCount));
      spanCount = 0;
    }
  }
}

void inspectNewFormRecord(std::span<const std::string> lines,
                          std::span<const std::size_t> lineNumbers,
                          DiagnosticsSink& sink, bool elements) {
  using namespace newFormFields;
  auto lineAt = [&](std::size_t i) {
    return i < lines.size() ? std::string_view(lines[i]) : std::string_view();
  };
  auto numberAt = [&](std::size_t i) {
    return i < lineNumbers.size() ? lineNumbers[i] : 0;
  };
  const std::string_view name =
      trimBlanks(fieldAt<newFormLayout, NewFormItem::name>.cut(lineAt(0)));
  if (name.empty()) return;

  ReaderDiagnostic base;
  base.recordLine = numberAt(0);
  base.species = name;
  // Captures base by reference and copies it at the call, so base.line and base.interval must be
  // set before the fields of a line are passed in.
  auto number = [&](std::string_view line, const NewFormField& field,
                    std::string_view what, std::size_t index, bool integer) {
    const std::string_view text = field.cut(line);
    if (integer ? isPlainInteger(text) : isPlainNumber(text)) return;
    ReaderDiagnostic diagnostic = base;
    diagnostic.column = field.column;
    diagnostic.what = what;
    diagnostic.index = index;
    inspectNumberField(sink, diagnostic, text, text, integer);
  };
  auto spanOf = [](const NewFormField& field) {
    return FieldSpan{field.column, field.lastColumn(), field.label};
  };

  // The data line: interval count, elements, phase, weight, heat of
  // formation.
  const std::string_view dataLine = lineAt(1);
  base.line = numberAt(1);
  number(dataLine, fieldAt<newFormLayout, NewFormItem::intervalCount>,
         fieldAt<newFormLayout, NewFormItem::intervalCount>.label, 0, true);
  if (elements) {
    inspectElements(
        sink, base, dataLine,
        fieldsAt<newFormLayout, NewFormItem::elementSymbol,
                 newFormElementFields>,
        fieldsAt<newFormLayout, NewFormItem::atomCount, newFormElementFields>,
        newFormAtomCount);
  }
  number(dataLine, fieldAt<newFormLayout, NewFormItem::phase>,
         fieldAt<newFormLayout, NewFormItem::phase>.label, 0, true);
  number(dataLine, fieldAt<newFormLayout, NewFormItem::molecularWeight>,
         fieldAt<newFormLayout, NewFormItem::molecularWeight>.label, 0, false);
  number(dataLine, fieldAt<newFormLayout, NewFormItem::heatOfFormation>,
         fieldAt<newFormLayout, NewFormItem::heatOfFormation>.label, 0, false);

  // The count written in the record is weighed against the number of lines at hand before it
  // drives the loop.
  const std::size_t count =
      newFormHeldIntervals(newFormIntervalCount(dataLine), lines.size());
  for (std::size_t k = 0; k < count; ++k) {
    const std::size_t first = newFormHeadLines + newFormLinesPerInterval * k;
    base.interval = k + 1;
    IntervalLines intervalLines;
    for (std::size_t i = 0; i < newFormLinesPerInterval; ++i) {
      intervalLines[i] = lineAt(first + i);
    }
    auto lineNumberOf = [&](const NewFormField& field) {
      // The layout numbers lines from the start of the record, as for the first interval. Taking
      // off the head lines leaves the offset within an interval, which first then shifts to
      // interval k.
      return numberAt(first + field.line - newFormHeadLines);
    };

    // The temperature line: bounds, term count, the exponents in use.
    const std::string_view tLine = intervalLines[temperatureLine];
    base.line =
        lineNumberOf(fieldAt<newFormLayout, NewFormItem::lowBound, 0, 1>);
    number(tLine, fieldAt<newFormLayout, NewFormItem::lowBound, 0, 1>,
           fieldAt<newFormLayout, NewFormItem::lowBound, 0, 1>.label, 0, false);
    number(tLine, fieldAt<newFormLayout, NewFormItem::highBound, 0, 1>,
           fieldAt<newFormLayout, NewFormItem::highBound, 0, 1>.label, 0,
           false);
    const std::string_view termText =
        fieldAt<newFormLayout, NewFormItem::termCount, 0, 1>.cut(tLine);
    const std::int32_t terms = parseInteger(termText);
    // The empty test guards termText[0]. Only the first character is judged, and the comparison
    // works because the largest term count is a single digit.
    if (termText.empty() || termText[0] < '1' ||
        termText[0] > static_cast<char>('0' + maxTermCount)) {
      ReaderDiagnostic termCount = base;
      termCount.event = ReaderEvent::badTermCount;
      termCount.column =
          fieldAt<newFormLayout, NewFormItem::termCount, 0, 1>.column;
      termCount.what =
          fieldAt<newFormLayout, NewFormItem::termCount, 0, 1>.label;
      termCount.text = termText;
      termCount.value = static_cast<double>(terms);
      sink.report(termCount);
    }
    // Keeps the loops below within the layout: with a maximum of 8, a count of 9 gives 8, and zero
    // or a negative count gives 0. Testing the sign first keeps a negative value from turning into
    // a huge unsigned one.
    const std::size_t used =
        terms > 0 ? std::min(static_cast<std::size_t>(terms),
                             static_cast<std::size_t>(maxTermCount))
                  : 0;
    std::array<FieldSpan, std::size(newFormLayout)> spans;
    std::size_t spanCount = 0;
    spans[spanCount++] =
        spanOf(fieldAt<newFormLayout, NewFormItem::lowBound, 0, 1>);
    spans[spanCount++] =
        spanOf(fieldAt<newFormLayout, NewFormItem::highBound, 0, 1>);
    spans[spanCount++] =
        spanOf(fieldAt<newFormLayout, NewFormItem::termCount, 0, 1>);
    for (std::size_t i = 0; i < used; ++i) {
      number(tLine,
             fieldsAt<newFormLayout, NewFormItem::exponent, newFormExponents,
                      1>[i],
             "exponent", i + 1, false);
      spans[spanCount++] = spanOf(fieldsAt<newFormLayout, NewFormItem::exponent,
                                           newFormExponents, 1>[i]);
    }
    // This field's number is inspected but its span is not added, so a line that ends before it is
    // not reported as short on its account.
    number(tLine, fieldAt<newFormLayout, NewFormItem::h298MinusH0, 0, 1>,
           fieldAt<newFormLayout, NewFormItem::h298MinusH0, 0, 1>.label, 0,
           false);
    inspectLineLength(sink, base, tLine, std::span(spans.data(), spanCount));

    // The coefficient lines: those of the first all read, of the second
    // the ones in use, then b1 and b2 there.
    std::size_t line = firstCoefficientLine;
    base.line = numberAt(first + line);
    spanCount = 0;
    for (std::size_t i = 0; i < maxTermCount; ++i) {
      const NewFormField& field =
          fieldsAt<newFormLayout, NewFormItem::coefficient, newFormExponents,
                   1>[i];
      const std::size_t fieldLine = field.line - newFormHeadLines;
      // The change of line is handled before unused coefficients are skipped. base.line therefore
      // reaches the last coefficient line even when none of its coefficients is in use, and the
      // two constants after the loop rely on that.
      if (fieldLine != line) {
        inspectLineLength(sink, base, intervalLines[line],
                          std::span(spans.data(), spanCount));
        line = fieldLine;
        base.line = numberAt(first + line);
        spanCount = 0;
      }
      const bool inUse = i < used;
      if (!inUse && fieldLine != firstCoefficientLine) continue;
      number(intervalLines[line], field, "coefficient", i + 1, false);
      // With 3 terms, an unused coefficient on the first line still has its number inspected, but
      // the line may end before it without being called short.
      if (inUse) spans[spanCount++] = spanOf(field);
    }
    for (const NewFormField& field :
         {fieldAt<newFormLayout, NewFormItem::enthalpyConstant, 0, 1>,
          fieldAt<newFormLayout, NewFormItem::entropyConstant, 0, 1>}) {
      number(lineOf(intervalLines, field), field, field.label, 0, false);
      spans[spanCount++] = spanOf(field);
    }
    // The loop closes a line only on moving to the next, so the last one is closed here, with the
    // constants among its spans.
    inspectLineLength(sink, base, intervalLines[line],
                      std::span(spans.data(), spanCount));
  }
}

}  // namespace varnel
