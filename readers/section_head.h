#ifndef VARNEL_READERS_SECTION_HEAD_H_
#define VARNEL_READERS_SECTION_HEAD_H_

#include <cstddef>
#include <string>

#include "readers/diagnostics.h"
#include "readers/record_field.h"
#include "text/line_helpers.h"
#include "thermo/thermo_database.h"
#include "varnel/status_code.h"

namespace varnel {

// Reads the head of a section of fits, as both forms begin: the data lines
// up to the first that begins with THERMO, then the line after it, which
// gives the default bounds whatever it looks like. The bound fields of
// layout go into database.intervalBounds (which grows to their count when
// shorter); a line that ends before a field reads
// that field as blank, so as 0. line is left holding the bounds line. A
// sink, when given, hears what was found. Returns StatusCode::ok, or
// noThermoLine or noBoundsLine when the input ends before the THERMO line or
// right after it.
StatusCode readSectionHead(LineSource& source, std::string& line,
                    const BoundsLineLayout& layout, ThermoDatabase& database,
                    DiagnosticsSink* sink);

}  // namespace varnel

#endif  // VARNEL_READERS_SECTION_HEAD_H_
