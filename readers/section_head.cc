#include "readers/section_head.h"

#include "text/number_parsing.h"

namespace varnel {

int readSectionHead(LineSource& source, std::string& line, std::size_t count,
                    std::size_t width, ThermoDatabase& database,
                    DiagnosticsSink* sink) {
  do {
    if (readDataLine(source, line) != 0) {
      if (sink)
        reportEvent(*sink, ReaderEvent::noHeaderLine, source.linesRead());
      return -1;
    }
  } while (!startsWithWord(line, headerWord));
  if (sink) reportEvent(*sink, ReaderEvent::headerLine, source.linesRead());

  if (readDataLine(source, line) != 0) {
    if (sink) reportEvent(*sink, ReaderEvent::noBoundsLine, source.linesRead());
    return -1;
  }
  if (sink) inspectBoundsLine(*sink, line, source.linesRead(), count, width);
  if (database.intervalBounds.size() < count) {
    database.intervalBounds.resize(count, 0.0);
  }
  for (std::size_t i = 0; i < count; ++i) {
    database.intervalBounds[i] =
        parseReal(cutField(line, 1 + width * i, width));
  }
  return 0;
}

}  // namespace varnel
