#include "readers/old_form_reader.h"

#include <array>
#include <cstddef>
#include <fstream>
#include <iostream>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "readers/old_form_record.h"
#include "text/line_helpers.h"
#include "text/number_parsing.h"
#include "thermo/species_record.h"

namespace varnel {

namespace {

// The default-temperature line: low, common and high bound, 10 columns each.
constexpr std::size_t defaultBoundCount = 3;
constexpr std::size_t defaultBoundWidth = 10;

constexpr std::size_t recordLineCount = 4;

void report(DiagnosticsSink& sink, ReaderEvent event, std::size_t line) {
  ReaderDiagnostic diagnostic;
  diagnostic.event = event;
  diagnostic.line = line;
  sink.report(diagnostic);
}

void reportEndInRecord(DiagnosticsSink& sink, std::size_t recordLine,
                       std::size_t lastLine, std::size_t linesRead) {
  ReaderDiagnostic diagnostic;
  diagnostic.event = ReaderEvent::recordEndsEarly;
  diagnostic.line = lastLine;
  diagnostic.recordLine = recordLine;
  diagnostic.count = linesRead;
  diagnostic.needed = recordLineCount;
  sink.report(diagnostic);
}

}  // namespace

int loadOldForm(ThermoDatabase& database, const std::string& path) {
  const std::size_t before = database.speciesCount();
  if (readOldFormFile(database, path) != 0) return -1;
  std::cout << (database.speciesCount() - before)
            << " thermodata loaded from [" << path << "]\n";
  return 0;
}

int readOldFormFile(ThermoDatabase& database, const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  if (!file) return -1;
  return readOldFormStream(database, file);
}

int readOldFormStream(ThermoDatabase& database, std::istream& input,
                      DiagnosticsSink* sink) {
  LineSource source(input);
  // The names of the records read, kept only for a sink.
  std::unordered_set<std::string> seenNames;
  std::vector<std::string> lines(recordLineCount);
  std::array<std::size_t, recordLineCount> numbers{};
  std::string& line = lines[0];

  do {
    if (readDataLine(source, line) != 0) {
      if (sink) report(*sink, ReaderEvent::noHeaderLine, source.linesRead());
      return -1;
    }
  } while (!startsWithWord(line, headerWord));
  if (sink) report(*sink, ReaderEvent::headerLine, source.linesRead());

  // The line after the header holds the defaults, whatever it looks like.
  // Fields past the line's end read as blank, that is 0.
  if (readDataLine(source, line) != 0) {
    if (sink) report(*sink, ReaderEvent::noBoundsLine, source.linesRead());
    return -1;
  }
  if (sink) {
    inspectBoundsLine(*sink, line, source.linesRead(), defaultBoundCount,
                      defaultBoundWidth);
  }
  if (database.intervalBounds.size() < defaultBoundCount) {
    database.intervalBounds.resize(defaultBoundCount, 0.0);
  }
  for (std::size_t i = 0; i < defaultBoundCount; ++i) {
    database.intervalBounds[i] = parseReal(
        cutField(line, i * defaultBoundWidth + 1, defaultBoundWidth));
  }

  // One working record and one set of four lines serve every record; only
  // the stored copy is new.
  SpeciesRecord working;
  for (;;) {
    if (readDataLine(source, lines[0]) != 0) return 0;
    numbers[0] = source.linesRead();
    if (startsWithWord(lines[0], endWord)) {
      if (sink) report(*sink, ReaderEvent::endLine, numbers[0]);
      return 0;
    }
    for (std::size_t i = 1; i < recordLineCount; ++i) {
      if (readDataLine(source, lines[i]) != 0) {
        if (sink) reportEndInRecord(*sink, numbers[0], source.linesRead(), i);
        return -1;
      }
      numbers[i] = source.linesRead();
    }
    if (sink) inspectOldFormRecord(lines, numbers, *sink);
    // A record without a name is passed over: stored under the empty name it
    // would sort first and, having no ranges, stop the report at once.
    if (decodeOldFormRecord(working, lines, database.intervalBounds) != 0) {
      if (sink) {
        sink->recordRead({lines, numbers, working, RecordOutcome::unnamed});
      }
      continue;
    }
    database.insertSpecies(working.name, working);
    if (sink) {
      // The map drops later records of a name only when it is next read,
      // so the names seen here tell the sink which record of a name wins.
      const bool stored =
          seenNames.emplace(std::string_view(working.name)).second;
      sink->recordRead({lines, numbers, working,
                        stored ? RecordOutcome::stored
                               : RecordOutcome::duplicate});
    }
  }
}

}  // namespace varnel
