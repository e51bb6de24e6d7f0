#include "check/record_text_checks.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <limits>
#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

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

// Whether c is part of a number as an atom count writes it.
bool isCountCharacter(char c) { return (c >= '0' && c <= '9') || c == '.'; }

bool isLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

// An element and its atom count, as a message writes them.
struct ElementCount {
  std::string symbol;
  std::string count;
  // The element's atomic number and the whole count Varnel would keep of
  // it; 0 for none.
  std::int32_t number = 0;
  std::int32_t atoms = 0;
};

// The whole count Varnel keeps of a count written as text: its fraction
// dropped; 0 where it keeps none.
std::int32_t wholeCount(std::string_view text) {
  const double value = parseReal(text);
  constexpr double largest = std::numeric_limits<std::int32_t>::max();
  return value >= 1.0 && value <= largest ? static_cast<std::int32_t>(value)
                                          : 0;
}

// "C 1250 H 812", the elements without a count Varnel keeps left out of
// what compares.
std::string elementsText(const std::vector<ElementCount>& elements) {
  std::string text;
  for (const ElementCount& element : elements) {
    if (!text.empty()) text += ' ';
    text += element.symbol + ' ' + element.count;
  }
  return text.empty() ? "no element" : text;
}

// Whether two lists name the same elements Varnel keeps, with the same
// counts, in the same order.
bool sameElements(const std::vector<ElementCount>& a,
                  const std::vector<ElementCount>& b) {
  std::vector<std::pair<std::int32_t, std::int32_t>> kept[2];
  for (int i = 0; i < 2; ++i) {
    for (const ElementCount& element : i == 0 ? a : b) {
      if (element.number > 0 && element.atoms > 0) {
        kept[i].emplace_back(element.number, element.atoms);
      }
    }
  }
  return kept[0] == kept[1];
}

// Element symbols with their counts, written free-form in columns first to
// last of line (1-based), as far as they read so: letters, blanks, a number,
// and again. Those with a count of 0, the mark of an unused field, are left
// out.
std::vector<ElementCount> freeFormElements(std::string_view line,
                                           std::size_t first,
                                           std::size_t last) {
  constexpr std::size_t longestSymbol = 2;
  std::vector<ElementCount> elements;
  std::size_t i = first - 1;
  const std::size_t end = std::min(last, line.size());
  auto skipBlanks = [&] {
    while (i < end && line[i] == ' ') ++i;
  };
  while (true) {
    skipBlanks();
    const std::size_t symbol = i;
    while (i < end && isLetter(line[i])) ++i;
    if (i == symbol || i - symbol > longestSymbol) break;
    const std::string name = toUpperCopy(line.substr(symbol, i - symbol));
    skipBlanks();
    const std::size_t number = i;
    while (i < end && isCountCharacter(line[i])) ++i;
    if (i == number) break;
    const std::string_view atoms = line.substr(number, i - number);
    if (isZero(atoms)) continue;
    const std::int32_t z = elementIndex().atomicNumberOfField(name);
    elements.push_back({name, std::string(atoms), z > 0 ? z : 0,
                        wholeCount(atoms)});
  }
  return elements;
}

// The elements Varnel reads for record from symbol fields first to last of
// fields (every other one a symbol field, from an even index), in their
// order, with the counts it keeps.
template <typename Field, std::size_t size>
std::vector<ElementCount> elementsAsRead(
    const FramedRecord& record, const std::array<const Field*, size>& fields,
    std::size_t first, std::size_t last) {
  std::vector<ElementCount> elements;
  for (std::size_t g = first + first % 2; g <= last; g += 2) {
    const Field& field = *fields[g];
    const std::int32_t number =
        elementIndex().atomicNumberOfField(field.cut(record.lines[field.line]));
    const auto stored = record.record.composition.find(number);
    if (number <= 0 || stored == record.record.composition.end()) continue;
    const bool shown = std::any_of(
        elements.begin(), elements.end(),
        [&](const ElementCount& e) { return e.number == number; });
    if (shown) continue;
    elements.push_back({elementTable.symbolOf(number),
                        std::to_string(stored->second), number,
                        stored->second});
  }
  return elements;
}

// A field of an element field for a message: "the count of element field 1
// (columns 27-29)".
template <typename Field>
std::string elementFieldName(const Field& field, bool symbol) {
  return std::string(symbol ? "the symbol" : "the count") +
         " of element field " + std::to_string(field.index) + " (columns " +
         std::to_string(field.column) + "-" +
         std::to_string(field.lastColumn()) + ")";
}

// Atom counts whose digits run on into the field beside them, as a count
// wider than its field is written: into the next element's symbol ("C
// 1250H" reads C 125 and the symbol "0H") or, right-aligned, back into its
// own symbol field (" 1250" in columns 25-29 reads the symbol "1" and the
// count 250). One finding a line, at the first such count.
template <typename Field, std::size_t count>
void checkSpilledCounts(const FramedRecord& record,
                        const std::array<Field, count>& symbols,
                        const std::array<Field, count>& counts,
                        std::vector<Finding>& findings) {
  // The element fields in column order, symbol and count by turns.
  std::array<const Field*, 2 * count> fields{};
  for (std::size_t k = 0; k < count; ++k) {
    fields[2 * k] = &symbols[k];
    fields[2 * k + 1] = &counts[k];
  }
  for (std::size_t f = 0; f + 1 < fields.size(); ++f) {
    const Field& left = *fields[f];
    const Field& right = *fields[f + 1];
    if (right.line != left.line || right.column != left.lastColumn() + 1 ||
        left.line >= record.lines.size()) {
      continue;
    }
    const std::string_view line = record.lines[left.line];
    const std::size_t boundary = left.lastColumn();  // its last column
    if (line.size() <= boundary || !isCountCharacter(line[boundary - 1]) ||
        !isCountCharacter(line[boundary])) {
      continue;
    }
    // The fields that stand side by side with these two.
    std::size_t group = f;
    while (group > 0 && fields[group - 1]->line == left.line &&
           fields[group - 1]->lastColumn() + 1 == fields[group]->column) {
      --group;
    }
    std::size_t groupEnd = f + 1;
    while (groupEnd + 1 < fields.size() &&
           fields[groupEnd + 1]->line == left.line &&
           fields[groupEnd]->lastColumn() + 1 == fields[groupEnd + 1]->column) {
      ++groupEnd;
    }
    const std::size_t groupFirst = fields[group]->column;
    const std::size_t groupLast = fields[groupEnd]->lastColumn();
    // The whole number within them, and the fields it lies in.
    std::size_t first = boundary;
    while (first > groupFirst && isCountCharacter(line[first - 2])) --first;
    std::size_t last = boundary + 1;
    while (last < groupLast && last < line.size() &&
           isCountCharacter(line[last])) {
      ++last;
    }
    const std::string_view number = line.substr(first - 1, last - first + 1);
    if (number.find_first_not_of('.') == std::string_view::npos) continue;
    std::size_t from = f;
    while (from > group && fields[from - 1]->lastColumn() >= first) --from;
    std::size_t to = f + 1;
    while (to < groupEnd && fields[to + 1]->column <= last) ++to;
    std::string across;
    for (std::size_t g = from; g <= to; ++g) {
      if (g > from) across += g == to ? " and " : ", ";
      across += elementFieldName(*fields[g], g % 2 == 0);
    }
    // The file's most likely elements start at the symbol before the
    // number, which may stand a column or two left of the first field.
    constexpr std::size_t reach = 2;
    std::size_t start = first;
    while (start > 1 && first - start < reach && line[start - 2] == ' ') {
      --start;
    }
    const std::size_t blanks = first - start;
    while (start > 1 && first - start < blanks + reach &&
           isLetter(line[start - 2])) {
      --start;
    }
    const std::vector<ElementCount> asRead =
        elementsAsRead(record, fields, group, groupEnd);
    const std::vector<ElementCount> asWritten =
        freeFormElements(line, std::min(start, groupFirst), groupLast);
    // A count that only loses a digit of its fraction ("1.00" read as
    // "1.0") changes nothing Varnel keeps.
    if (sameElements(asRead, asWritten)) continue;
    const std::string read = elementsText(asRead);
    const std::string likely = elementsText(asWritten);
    Finding finding = makeFinding(
        FindingCode::spilledAtomCount, record.lineNumbers[left.line],
        "atom count " + quotedText(number) + " (columns " +
            std::to_string(first) + "-" + std::to_string(last) +
            ") runs across " + across + ": there Varnel reads " + read +
            ", the file most likely says " + likely,
        record.record.name);
    finding.column = first;
    finding.texts = {{"count", std::string(number)},
                     {"read", read},
                     {"likely", likely}};
    findings.push_back(std::move(finding));
    return;
  }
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
    checkSpilledCounts(record, oldSymbols, oldCounts, findings);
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
      checkSpilledCounts(record, newSymbols, newCounts, findings);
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
