#include "readers/new_form_reader.h"

#include <cstddef>
#include <cstdint>
#include <fstream>
#include <span>
#include <iostream>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "readers/section_head.h"
#include "text/line_helpers.h"
#include "text/number_parsing.h"
#include "readers/new_form_record.h"

namespace varnel {

int loadNewForm(ThermoDatabase& database, const std::string& path) {
  const std::size_t before = database.speciesCount();
  if (readNewFormFile(database, path) != 0) return -1;
  std::cout << database.speciesCount() - before
            << " thermodata (new form) loaded from [" << path << "]\n";
  return 0;
}

int readNewFormFile(ThermoDatabase& database, const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  if (!file.is_open()) return -1;
  return readNewFormStream(database, file);
}

int readNewFormStream(ThermoDatabase& database, std::istream& input,
                      DiagnosticsSink* sink) {
  LineSource source(input);
  // The names of the records read, kept only for a sink.
  std::unordered_set<std::string> seenNames;
  std::string line;
  if (readSectionHead(source, line, newFormBoundsLine, database, sink) != 0) {
    return -1;
  }
  // A note may follow the bounds.
  constexpr std::size_t noteStart = newFormBoundsLine.endColumn() - 1;
  if (line.size() > noteStart) {
    database.headerNote.assign(
        trimBlanks(std::string_view(line).substr(noteStart)));
  }

  // Records are framed by counting: a name line, a second line whose
  // columns 1-2 give the interval count n, then 3n lines whatever they hold.
  // The working record and the line texts keep their storage from one
  // record to the next; the decoder is handed exactly the current record's
  // lines.
  SpeciesRecord record;
  std::vector<std::string> lines(newFormHeadLines);
  std::vector<std::size_t> numbers(newFormHeadLines);
  for (;;) {
    if (readDataLine(source, lines[0]) != 0) return 0;
    numbers[0] = source.linesRead();
    if (startsWithWord(lines[0], endWord)) {
      if (sink) reportEvent(*sink, ReaderEvent::endLine, numbers[0]);
      return 0;
    }
    if (readDataLine(source, lines[1]) != 0) {
      if (sink) {
        reportRecordEndsEarly(*sink, numbers[0], source.linesRead(), 1,
                              newFormHeadLines);
      }
      return -1;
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
        return -1;
      }
      numbers[i] = source.linesRead();
    }

    const std::span<const std::string> held(lines.data(), needed);
    const std::span<const std::size_t> heldNumbers(numbers.data(), needed);
    if (sink) inspectNewFormRecord(held, heldNumbers, *sink);
    if (decodeNewFormRecord(record, held, database.intervalBounds) != 0) {
      // A blank name only skips the record; anything else cannot be stored.
      const bool unnamed = record.name.empty();
      if (sink) {
        sink->recordRead({held, heldNumbers, record,
                          unnamed ? RecordOutcome::unnamed
                                  : RecordOutcome::rejected});
      }
      if (unnamed) continue;
      return -1;
    }
    database.insertSpecies(record.name, record);
    if (sink) {
      // The map drops later records of a name only when it is next read,
      // so the names seen here tell the sink which record of a name wins.
      const bool stored =
          seenNames.emplace(std::string_view(record.name)).second;
      sink->recordRead({held, heldNumbers, record,
                        stored ? RecordOutcome::stored
                               : RecordOutcome::duplicate});
    }
  }
}

}  // namespace varnel
