#include "check/record_text_checks.h"

#include <array>
#include <cstddef>
#include <span>
#include <string>
#include <string_view>

#include "check/event_findings.h"
#include "check/line_shape.h"
#include "check/message_text.h"
#include "check/record_inspection.h"
#include "elements/element_index.h"
#include "elements/element_table.h"
#include "readers/new_form_layout.h"
#include "readers/old_form_layout.h"
#include "text/line_helpers.h"
#include "text/number_inspection.h"
#include "text/number_parsing.h"

namespace varnel {

namespace {

// The electron, written as an element E in ionic species.
constexpr std::string_view electronSymbol = "E";

// Which columns of each line of a layout its fields cover.
template <std::size_t lines, std::size_t width, typename Field,
          std::size_t size>
constexpr auto coveredColumns(const Field (&layout)[size]) {
  std::array<std::array<bool, width + 1>, lines> covered{};
  for (const Field& field : layout) {
    for (std::size_t c = field.column; c <= field.lastColumn(); ++c) {
      covered[field.line][c] = true;
    }
  }
  return covered;
}

constexpr auto oldFormCovered =
    coveredColumns<oldFormRecordLines, oldFormLineWidth>(oldFormLayout);
constexpr auto newFormCovered =
    coveredColumns<linesOf(newFormLayout), newFormLineWidth>(newFormLayout);

// The columns Varnel reads: those the fields cover but the old form's line
// numbers in column 80.
constexpr auto oldFormRead = [] {
  auto read = oldFormCovered;
  for (const OldFormField& field : oldFormLayout) {
    if (field.what != OldFormItem::lineNumber) continue;
    for (std::size_t c = field.column; c <= field.lastColumn(); ++c) {
      read[field.line][c] = false;
    }
  }
  return read;
}();

// The columns of a line that no field covers, listed, so that a line is
// looked at there alone and not column by column.
template <std::size_t size>
struct Uncovered {
  std::array<std::size_t, size> columns{};
  std::size_t count = 0;
};

template <std::size_t lines, std::size_t size>
constexpr auto uncoveredColumns(
    const std::array<std::array<bool, size>, lines>& covered) {
  std::array<Uncovered<size>, lines> uncovered{};
  for (std::size_t line = 0; line < lines; ++line) {
    for (std::size_t c = 1; c < size; ++c) {
      if (!covered[line][c]) {
        uncovered[line].columns[uncovered[line].count++] = c;
      }
    }
  }
  return uncovered;
}

constexpr auto oldFormUncovered = uncoveredColumns(oldFormCovered);
constexpr auto newFormUncovered = uncoveredColumns(newFormCovered);

Finding ignoredText(const FramedRecord& record, std::size_t index,
                    std::size_t column, std::string_view text,
                    const std::string& where) {
  Finding finding = makeFinding(
      FindingCode::ignoredText, record.lineNumbers[index],
      quotedText(text) + " in column " + std::to_string(column) + " " +
          where + ": Varnel does not read it",
      record.record.name);
  finding.column = column;
  finding.texts = {{"text", std::string(text)}};
  return finding;
}

// What starts a comment at the end of a record line, as other readers of
// the format take it; Varnel reads it as any other text.
constexpr char commentMark = '!';

// The most of a comment a message quotes.
constexpr std::size_t quotedCommentLength = 40;

// An end-of-line comment from column of a record line on: one finding,
// however many words it has, quoting its start.
Finding ignoredComment(const FramedRecord& record, std::size_t index,
                       std::size_t column, std::string_view comment,
                       bool pastTheLine) {
  const std::string_view shown =
      comment.size() > quotedCommentLength
          ? trimBlanks(comment.substr(0, quotedCommentLength - 3))
          : comment;
  Finding finding = makeFinding(
      FindingCode::ignoredText, record.lineNumbers[index],
      "the comment " + quotedText(shown) +
          (shown.size() < comment.size() ? "..." : "") + " in column " +
          std::to_string(column) +
          (pastTheLine ? " past the line's 80 columns"
                       : " where no field of the record lies") +
          ": Varnel does not read it",
      record.record.name);
  finding.column = column;
  finding.texts = {{"text", std::string(comment)}};
  return finding;
}

// Whether no column of line from column on that Varnel reads holds text.
template <std::size_t width>
bool nothingReadFrom(std::string_view line, std::size_t column,
                     const std::array<bool, width>& read) {
  for (std::size_t c = column; c <= line.size() && c < read.size(); ++c) {
    if (read[c] && line[c - 1] != ' ') return false;
  }
  return true;
}

// Runs of text in the columns of line that covered leaves out, and past
// them; each run ends at a blank. A run that begins with ! and after which
// Varnel reads nothing more is a comment, one finding to the line's end.
// The column markColumn, a continuation mark that a finding of its own
// names, is passed over.
template <std::size_t width>
void unreadColumns(const FramedRecord& record, std::size_t index,
                   const std::array<bool, width>& covered,
                   const std::array<bool, width>& read,
                   const Uncovered<width>& uncovered,
                   std::vector<Finding>& findings,
                   std::size_t markColumn = 0) {
  const std::string_view line = record.lines[index];
  // Nearly every line holds blanks alone where no field lies: look there
  // first.
  bool anyText = line.size() >= covered.size() &&
                 line.find_first_not_of(' ', covered.size() - 1) !=
                     std::string_view::npos;
  for (std::size_t k = 0; !anyText && k < uncovered.count; ++k) {
    const std::size_t c = uncovered.columns[k];
    if (c > line.size()) break;
    anyText = line[c - 1] != ' ';
  }
  if (!anyText) return;
  std::size_t c = 1;
  while (c <= line.size()) {
    const bool unread = c >= covered.size() || !covered[c];
    if (!unread || line[c - 1] == ' ' || c == markColumn) {
      ++c;
      continue;
    }
    if (line[c - 1] == commentMark && nothingReadFrom(line, c, read)) {
      const std::size_t last = line.find_last_not_of(' ');
      findings.push_back(ignoredComment(record, index, c,
                                        line.substr(c - 1, last + 2 - c),
                                        c >= covered.size()));
      return;
    }
    std::size_t end = c;
    while (end < line.size() && line[end] != ' ' && end + 1 != markColumn &&
           (end + 1 >= covered.size() || !covered[end + 1])) {
      ++end;
    }
    findings.push_back(ignoredText(
        record, index, c, line.substr(c - 1, end - c + 1),
        c >= covered.size() ? "past the line's 80 columns"
                            : "where no field of the record lies"));
    c = end + 1;
  }
}

// Whether text reads as a number equal to zero.
bool isZero(std::string_view text) {
  return inspectNumber(text).issue == NumberIssue::none &&
         parseReal(text) == 0.0;
}

// What the element fields of a record name besides the elements Varnel
// reads.
struct NamedElements {
  bool electron = false;  // the electron E
  bool other = false;     // any other symbol, with a count that is not 0
  std::string unknown;    // the symbols the table lacks, comma-separated
};

// Element fields whose symbol is blank but whose count holds text, and what
// the fields name besides the elements Varnel reads.
template <typename Field, std::size_t count>
NamedElements checkElementFields(const FramedRecord& record,
                                 const std::array<Field, count>& symbols,
                                 const std::array<Field, count>& counts,
                                 std::vector<Finding>& findings) {
  NamedElements named;
  for (std::size_t k = 0; k < count; ++k) {
    const std::string_view line = record.lines[symbols[k].line];
    const std::string_view symbol = trimBlanks(symbols[k].cut(line));
    const std::string_view atoms = trimBlanks(counts[k].cut(line));
    if (!symbol.empty()) {
      const std::string upper = toUpperCopy(symbol);
      if (upper == electronSymbol) {
        named.electron = true;
      } else if (!isZero(atoms)) {
        named.other = true;
        // The element index answers as the table does for the symbol in
        // capitals, without making that text.
        if (looksLikeElementSymbol(upper) &&
            elementIndex().atomicNumberOfField(symbol) < 0) {
          if (!named.unknown.empty()) named.unknown += ", ";
          named.unknown += upper;
        }
      }
    }
    if (!symbol.empty() || atoms.empty() || isZero(atoms)) continue;
    findings.push_back(ignoredText(
        record, symbols[k].line, counts[k].column, atoms,
        "the atom count of element field " + std::to_string(k + 1) +
            ", whose symbol is blank"));
  }
  return named;
}

constexpr auto oldSymbols =
    fieldsOf<oldFormElementFields>(oldFormLayout, OldFormItem::elementSymbol);
constexpr auto oldCounts =
    fieldsOf<oldFormElementFields>(oldFormLayout, OldFormItem::atomCount);
constexpr auto newSymbols =
    fieldsOf<newFormElementFields>(newFormLayout, NewFormItem::elementSymbol);
constexpr auto newCounts =
    fieldsOf<newFormElementFields>(newFormLayout, NewFormItem::atomCount);

// The exponent and coefficient fields of the new-form layout, in its
// order, so that an interval is not walked through every field.
constexpr auto termFields = [] {
  std::array<NewFormField, countOf(newFormLayout, NewFormItem::exponent) +
                               countOf(newFormLayout,
                                       NewFormItem::coefficient)>
      fields{};
  std::size_t n = 0;
  for (const NewFormField& field : newFormLayout) {
    if (field.what == NewFormItem::exponent ||
        field.what == NewFormItem::coefficient) {
      fields[n++] = field;
    }
  }
  return fields;
}();

// The exponents and coefficients of an interval past its term count.
void checkPastTermCount(const FramedRecord& record, std::size_t interval,
                        std::vector<Finding>& findings) {
  if (interval >= record.record.ranges.size()) return;
  const int terms = record.record.ranges[interval].termCount;
  if (terms < 1 || terms > maxTermCount) return;
  const std::size_t first = newFormHeadLines + interval * newFormLinesPerInterval;
  for (const NewFormField& field : termFields) {
    if (field.index <= static_cast<std::size_t>(terms)) continue;
    const std::size_t index = first + field.line - newFormHeadLines;
    if (index >= record.lines.size()) continue;
    const std::string_view text = trimBlanks(field.cut(record.lines[index]));
    if (text.empty() || isZero(text)) continue;
    // The coefficients of the first coefficient line are read whatever the
    // count.
    if (field.what == NewFormItem::coefficient &&
        field.line == newFormHeadLines + 1) {
      continue;
    }
    findings.push_back(ignoredText(
        record, index, field.column, text,
        std::string(field.label) + " of interval " +
            std::to_string(interval + 1) + ", past its term count " +
            std::to_string(terms)));
  }
}

}  // namespace

void checkRecordText(const FramedRecord& record, FileForm form,
                     std::vector<Finding>& findings) {
  NamedElements named;
  bool continued = false;
  if (form == FileForm::oldForm) {
    const auto lineAt = [&](std::size_t i) {
      return i < record.lines.size() ? std::string_view(record.lines[i])
                                     : std::string_view();
    };
    // Whether the & is a stray one is told by the line right after it.
    const bool adjacent = record.lineNumbers.size() > 1 &&
                          record.lineNumbers[1] == record.lineNumbers[0] + 1;
    const std::size_t mark = oldFormContinuationColumn(
        lineAt(0), adjacent ? lineAt(1) : std::string_view());
    continued = mark != 0;
    if (continued) {
      findings.push_back(continuationLineFinding(record.lineNumbers.front(),
                                                 mark, record.record.name));
    }
    for (std::size_t i = 0; i < record.lines.size(); ++i) {
      unreadColumns(record, i, oldFormCovered[i % oldFormRecordLines],
                    oldFormRead[i % oldFormRecordLines],
                    oldFormUncovered[i % oldFormRecordLines], findings,
                    i == 0 ? mark : 0);
    }
    named = checkElementFields(record, oldSymbols, oldCounts, findings);
  } else {
    for (std::size_t i = 0; i < record.lines.size(); ++i) {
      const std::size_t layoutLine =
          i < newFormHeadLines
              ? i
              : newFormHeadLines + (i - newFormHeadLines) % newFormLinesPerInterval;
      unreadColumns(record, i, newFormCovered[layoutLine],
                    newFormCovered[layoutLine], newFormUncovered[layoutLine],
                    findings);
    }
    if (record.lines.size() >= newFormHeadLines) {
      named = checkElementFields(record, newSymbols, newCounts, findings);
    }
    for (std::size_t k = 0; k < record.record.ranges.size(); ++k) {
      checkPastTermCount(record, k, findings);
    }
  }
  // The electron itself has no elements.
  const bool electron = named.electron && !named.other;
  if (record.record.composition.empty() && !electron &&
      !record.lineNumbers.empty()) {
    findings.push_back(makeFinding(
        FindingCode::noElements, record.lineNumbers.front(),
        "the species has no elements Varnel reads: its report row shows "
        "none" +
            (continued ? std::string(" (nor those of its continuation line)")
             : named.unknown.empty()
                 ? std::string()
                 : " (Varnel's element table lacks " + named.unknown + ")"),
        record.record.name));
  }
}

}  // namespace varnel
