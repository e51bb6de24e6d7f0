/*
 * Leaves the source just past the bounds line, where the caller's record loop takes over; the
 * database is written only once both lines are read, so an error return leaves it untouched.
 */
#include "readers/section_head.h"

#include "text/number_parsing.h"

namespace varnel {

StatusCode readSectionHead(LineSource& source, std::string& line,
                    const BoundsLineLayout& layout, ThermoDatabase& database,
                    DiagnosticsSink* sink) {
  do {
    if (readDataLine(source, line) != 0) {
      if (sink)
        reportEvent(*sink, ReaderEvent::noHeaderLine, source.linesRead());
      return StatusCode::noThermoLine;
    }
  } while (!startsWithWord(line, headerWord));
  if (sink) reportEvent(*sink, ReaderEvent::headerLine, source.linesRead());

  if (readDataLine(source, line) != 0) {
    if (sink) reportEvent(*sink, ReaderEvent::noBoundsLine, source.linesRead());
    return StatusCode::noBoundsLine;
  }
  if (sink) {
    ReaderDiagnostic bounds;
    bounds.event = ReaderEvent::boundsLine;
    bounds.line = source.linesRead();
    bounds.text = line;
    sink->report(bounds);
  }
  // Grows but never shrinks: entries past layout.count keep their values, and the indexed writes
  // below stay in range.
  if (database.intervalBounds.size() < layout.count) {
    database.intervalBounds.resize(layout.count, 0.0);
  }
  // With width 10, bound 1 is cut from column 1 + 10 * 1 = 11.
  for (std::size_t i = 0; i < layout.count; ++i) {
    database.intervalBounds[i] = parseReal(layout.cut(line, i));
  }
  return StatusCode::ok;
}

}  // namespace varnel
