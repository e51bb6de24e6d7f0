#ifndef VARNEL_READERS_OLD_FORM_READER_H_
#define VARNEL_READERS_OLD_FORM_READER_H_

#include <istream>
#include <string>

#include "readers/diagnostics.h"
#include "thermo/thermo_database.h"
#include "varnel/load_status.h"

namespace varnel {

// Reads an old-form file into database, printing nothing. Returns
// LoadStatus::ok at the end line or the end of the input at a record
// boundary; cannotOpen when the file cannot be opened (see openInputFile),
// noThermoLine or noBoundsLine when the input ends before the THERMO line
// or right after it, endsInsideRecord when it ends inside a record, and
// outOfMemory. Species read before a failure stay in database.
LoadStatus readOldFormFile(ThermoDatabase& database, const std::string& path);

// readOldFormFile on an open stream, which should be in binary mode. With a
// sink, the reader also tells it what it sees (readers/diagnostics.h); what
// it reads stays the same.
LoadStatus readOldFormStream(ThermoDatabase& database, std::istream& input,
                             DiagnosticsSink* sink = nullptr);

}  // namespace varnel

#endif  // VARNEL_READERS_OLD_FORM_READER_H_
