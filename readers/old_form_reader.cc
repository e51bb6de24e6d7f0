#include "readers/old_form_reader.h"

#include <fstream>
#include <iostream>
#include <string_view>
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

int readOldFormStream(ThermoDatabase& database, std::istream& input) {
  LineSource source(input);
  std::vector<std::string> lines(recordLineCount);
  std::string& line = lines[0];

  do {
    if (readDataLine(source, line) != 0) return -1;
  } while (!startsWithWord(line, headerWord));

  // The line after the header holds the defaults, whatever it looks like.
  // Fields past the line's end read as blank, that is 0.
  if (readDataLine(source, line) != 0) return -1;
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
    if (startsWithWord(lines[0], endWord)) return 0;
    for (std::size_t i = 1; i < recordLineCount; ++i) {
      if (readDataLine(source, lines[i]) != 0) return -1;
    }
    // A record without a name is passed over: stored under the empty name it
    // would sort first and, having no ranges, stop the report at once.
    if (decodeOldFormRecord(working, lines, database.intervalBounds) != 0) {
      continue;
    }
    database.insertSpecies(working.name, working);
  }
}

}  // namespace varnel
