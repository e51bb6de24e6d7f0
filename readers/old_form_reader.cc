#include "readers/old_form_reader.h"

#include <array>
#include <cstddef>
#include <fstream>
#include <iostream>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "readers/old_form_layout.h"
#include "readers/old_form_record.h"
#include "readers/section_head.h"
#include "text/line_helpers.h"
#include "text/number_parsing.h"
#include "thermo/species_record.h"

namespace varnel {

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
  std::vector<std::string> lines(oldFormRecordLines);
  std::array<std::size_t, oldFormRecordLines> numbers{};
  std::string& line = lines[0];

  if (readSectionHead(source, line, oldFormBoundsLine, database, sink) != 0) {
    return -1;
  }

  // One working record and one set of four lines serve every record; only
  // the stored copy is new.
  SpeciesRecord working;
  for (;;) {
    if (readDataLine(source, lines[0]) != 0) return 0;
    numbers[0] = source.linesRead();
    if (startsWithWord(lines[0], endWord)) {
      if (sink) reportEvent(*sink, ReaderEvent::endLine, numbers[0]);
      return 0;
    }
    for (std::size_t i = 1; i < oldFormRecordLines; ++i) {
      if (readDataLine(source, lines[i]) != 0) {
        if (sink)
          reportRecordEndsEarly(*sink, numbers[0], source.linesRead(), i,
                                oldFormRecordLines);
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
      sink->recordRead(
          {lines, numbers, working,
           stored ? RecordOutcome::stored : RecordOutcome::duplicate});
    }
  }
}

}  // namespace varnel
