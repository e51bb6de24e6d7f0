#include "readers/old_form_reader.h"

#include <array>
#include <cstddef>
#include <string_view>
#include <vector>

#include "readers/input_file.h"
#include "readers/old_form_layout.h"
#include "readers/old_form_record.h"
#include "readers/section_head.h"
#include "text/line_helpers.h"
#include "text/number_parsing.h"
#include "thermo/species_record.h"

namespace varnel {

namespace {

LoadStatus readRecords(ThermoDatabase& database, std::istream& input,
                       DiagnosticsSink* sink) {
  LineSource source(input);
  RecordWatch watch(sink);
  std::vector<std::string> lines(oldFormRecordLines);
  std::array<std::size_t, oldFormRecordLines> numbers{};

  const LoadStatus head =
      readSectionHead(source, lines[0], oldFormBoundsLine, database, sink);
  if (head != LoadStatus::ok) return head;

  // One working record and one set of four lines serve every record; only
  // the stored copy is new.
  SpeciesRecord working;
  for (;;) {
    if (readDataLine(source, lines[0]) != 0) return LoadStatus::ok;
    numbers[0] = source.linesRead();
    if (startsWithWord(lines[0], endWord)) {
      if (sink) reportEvent(*sink, ReaderEvent::endLine, numbers[0]);
      return LoadStatus::ok;
    }
    for (std::size_t i = 1; i < oldFormRecordLines; ++i) {
      if (readDataLine(source, lines[i]) != 0) {
        if (sink)
          reportRecordEndsEarly(*sink, numbers[0], source.linesRead(), i,
                                oldFormRecordLines);
        return LoadStatus::endsInsideRecord;
      }
      numbers[i] = source.linesRead();
    }
    if (sink && sink->wantsFieldReports()) {
      inspectOldFormRecord(lines, numbers, *sink);
    }
    // A record without a name is passed over: stored under the empty name it
    // would sort first and, having no ranges, stop the report at once.
    if (decodeOldFormRecord(working, lines, database.intervalBounds) != 0) {
      watch.passedOver(lines, numbers, working, RecordOutcome::unnamed);
      continue;
    }
    database.insertSpecies(working.name, working);
    watch.inserted(lines, numbers, working);
  }
}

}  // namespace

LoadStatus readOldFormFile(ThermoDatabase& database, const std::string& path) {
  return readInputFile(database, path, readOldFormStream);
}

LoadStatus readOldFormStream(ThermoDatabase& database, std::istream& input,
                             DiagnosticsSink* sink) {
  return guardMemory([&] { return readRecords(database, input, sink); });
}

}  // namespace varnel
