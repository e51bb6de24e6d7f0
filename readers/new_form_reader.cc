#include "readers/new_form_reader.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "readers/input_file.h"
#include "readers/section_head.h"
#include "text/line_helpers.h"
#include "text/number_parsing.h"
#include "readers/new_form_record.h"

namespace varnel {

namespace {

LoadStatus readRecords(ThermoDatabase& database, std::istream& input,
                       DiagnosticsSink* sink) {
  LineSource source(input);
  RecordWatch watch(sink);
  std::string line;
  const LoadStatus head =
      readSectionHead(source, line, newFormBoundsLine, database, sink);
  if (head != LoadStatus::ok) return head;
  // A note may follow the bounds.
  constexpr std::size_t noteStart = newFormBoundsLine.endColumn() - 1;
  if (line.size() > noteStart) {
    database.headerNote.assign(
        trimBlanks(std::string_view(line).substr(noteStart)));
  }

  // Records are framed by counting: a name line, a second line whose
  // interval count gives n, then n groups of interval lines whatever they
  // hold.
  // The working record and the line texts keep their storage from one
  // record to the next; the decoder is handed exactly the current record's
  // lines.
  SpeciesRecord record;
  std::vector<std::string> lines(newFormHeadLines);
  std::vector<std::size_t> numbers(newFormHeadLines);
  for (;;) {
    if (readDataLine(source, lines[0]) != 0) return LoadStatus::ok;
    numbers[0] = source.linesRead();
    if (startsWithWord(lines[0], endWord)) {
      if (sink) reportEvent(*sink, ReaderEvent::endLine, numbers[0]);
      return LoadStatus::ok;
    }
    if (readDataLine(source, lines[1]) != 0) {
      if (sink) {
        reportRecordEndsEarly(*sink, numbers[0], source.linesRead(), 1,
                              newFormHeadLines);
      }
      return LoadStatus::endsInsideRecord;
    }
    numbers[1] = source.linesRead();

    const std::size_t needed =
        newFormRecordLines(newFormIntervalCount(lines[1]));
    if (lines.size() < needed) {
      lines.resize(needed);
      numbers.resize(needed);
    }
    for (std::size_t i = newFormHeadLines; i < needed; ++i) {
      if (readDataLine(source, lines[i]) != 0) {
        if (sink) {
          reportRecordEndsEarly(*sink, numbers[0], source.linesRead(), i,
                                needed);
        }
        return LoadStatus::endsInsideRecord;
      }
      numbers[i] = source.linesRead();
    }

    const std::span<const std::string> held(lines.data(), needed);
    const std::span<const std::size_t> heldNumbers(numbers.data(), needed);
    if (sink && sink->wantsFieldReports()) {
      inspectNewFormRecord(held, heldNumbers, *sink);
    }
    if (decodeNewFormRecord(record, held, database.intervalBounds) != 0) {
      // A blank name only skips the record; anything else cannot be stored.
      if (record.name.empty()) {
        watch.passedOver(held, heldNumbers, record, RecordOutcome::unnamed);
        continue;
      }
      watch.passedOver(held, heldNumbers, record, RecordOutcome::rejected);
      return LoadStatus::tooManyTerms;
    }
    database.insertSpecies(record.name, record);
    watch.inserted(held, heldNumbers, record);
  }
}

}  // namespace

LoadStatus readNewFormFile(ThermoDatabase& database, const std::string& path) {
  return readInputFile(database, path, readNewFormStream);
}

LoadStatus readNewFormStream(ThermoDatabase& database, std::istream& input,
                             DiagnosticsSink* sink) {
  return guardMemory([&] { return readRecords(database, input, sink); });
}

}  // namespace varnel
