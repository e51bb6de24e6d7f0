#include "readers/section_head.h"

#include "text/number_parsing.h"

namespace varnel {

int readSectionHead(LineSource& source, std::string& line,
                    const BoundsLineLayout& layout, ThermoDatabase& database,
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
  if (sink) inspectBoundsLine(*sink, line, source.linesRead(), layout);
  if (database.intervalBounds.size() < layout.count) {
    database.intervalBounds.resize(layout.count, 0.0);
  }
  for (std::size_t i = 0; i < layout.count; ++i) {
    database.intervalBounds[i] = parseReal(layout.cut(line, i));
  }
  return 0;
}

}  // namespace varnel
