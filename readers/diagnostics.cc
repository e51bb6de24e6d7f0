#include "readers/diagnostics.h"

#include "elements/element_table.h"
#include "text/line_helpers.h"
#include "text/number_parsing.h"

namespace varnel {

void RecordWatch::report(std::span<const std::string> lines,
                         std::span<const std::size_t> lineNumbers,
                         const SpeciesRecord& record) {
  const std::size_t first = lineNumbers.empty() ? 0 : lineNumbers.front();
  const auto [entry, isNew] =
      firstLines_.try_emplace(std::string(record.name), first);
  if (isNew) {
    sink_->recordRead({lines, lineNumbers, record, RecordOutcome::stored});
  } else {
    sink_->recordRead({lines, lineNumbers, record, RecordOutcome::duplicate,
                       entry->second});
  }
}

void inspectNumberField(DiagnosticsSink& sink, ReaderDiagnostic base,
                        std::string_view raw, std::string_view read,
                        bool integer) {
  const NumberInspection found =
      integer ? inspectInteger(read) : inspectNumber(read);
  const bool filled = raw != read;
  if (found.issue == NumberIssue::none && !filled) return;

  base.text = raw;
  base.read = read;
  base.issue = found.issue;
  base.value = integer ? static_cast<double>(parseInteger(read))
                       : parseReal(read);
  const bool mended =
      found.issue == NumberIssue::none ||
      found.issue == NumberIssue::letterlessExponent;
  base.event =
      mended ? ReaderEvent::repairedNumber : ReaderEvent::unreadableNumber;
  if (found.issue != NumberIssue::none) {
    base.column += found.offset;
  } else {
    // The first blank that was filled in.
    std::size_t i = 0;
    while (i < raw.size() && raw[i] == read[i]) ++i;
    base.column += i;
  }
  sink.report(base);
}

void inspectLineLength(DiagnosticsSink& sink, ReaderDiagnostic base,
                       std::string_view line,
                       std::span<const FieldSpan> fields) {
  std::string names;
  std::size_t concerned = 0;
  for (const FieldSpan& field : fields) {
    if (line.size() >= field.last) continue;
    const bool missing = line.size() < field.first;
    if (!missing && line.back() == ' ') continue;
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
  base.event = ReaderEvent::boundsLine;
  base.line = lineNumber;
  base.text = line;
  sink.report(base);
  base.what = "default bound";
  for (std::size_t i = 0; i < layout.count; ++i) {
    const std::string_view field = layout.cut(line, i);
    base.column = layout.columnOf(i);
    base.index = i + 1;
    inspectNumberField(sink, base, field, field);
  }
}

void inspectElementField(DiagnosticsSink& sink, ReaderDiagnostic element,
                         std::string_view line, std::size_t symbolColumn,
                         std::size_t symbolWidth, std::size_t countColumn,
                         std::size_t countWidth,
                         std::int32_t (*countOf)(std::string_view)) {
  const std::string symbol =
      toUpperCopy(trimBlanks(cutField(line, symbolColumn, symbolWidth)));
  if (symbol.empty()) return;
  element.text = symbol;
  element.column = symbolColumn;
  if (elementTable.atomicNumberOf(symbol) < 0) {
    if (!looksLikeElementSymbol(symbol)) return;
    element.event = ReaderEvent::unknownElement;
    element.what = "element symbol";
    sink.report(element);
    return;
  }
  const std::string_view count =
      trimBlanks(cutField(line, countColumn, countWidth));
  const double written = parseReal(count);
  const std::int32_t stored = countOf(count);
  const bool plain =
      !count.empty() && inspectNumber(count).issue == NumberIssue::none;
  // A count of 0 is how the format marks an unused element field.
  if (plain && (written == 0.0 ||
                (stored > 0 && written == static_cast<double>(stored)))) {
    return;
  }
  element.event = ReaderEvent::oddAtomCount;
  element.what = "atom count";
  element.column = countColumn;
  element.read = count;
  element.value = static_cast<double>(stored);
  sink.report(element);
}

void reportEvent(DiagnosticsSink& sink, ReaderEvent event, std::size_t line) {
  ReaderDiagnostic diagnostic;
  diagnostic.event = event;
  diagnostic.line = line;
  sink.report(diagnostic);
}

void reportRecordEndsEarly(DiagnosticsSink& sink, std::size_t recordLine,
                           std::size_t lastLine, std::size_t linesRead,
                           std::size_t needed) {
  ReaderDiagnostic diagnostic;
  diagnostic.event = ReaderEvent::recordEndsEarly;
  diagnostic.line = lastLine;
  diagnostic.recordLine = recordLine;
  diagnostic.count = linesRead;
  diagnostic.needed = needed;
  sink.report(diagnostic);
}

}  // namespace varnel
