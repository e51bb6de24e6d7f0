#ifndef VARNEL_READERS_OLD_FORM_READER_H_
#define VARNEL_READERS_OLD_FORM_READER_H_

#include <istream>
#include <string>

#include "readers/diagnostics.h"
#include "thermo/thermo_database.h"

namespace varnel {

// Loads an old-form file into database and prints
// "<count> thermodata loaded from [<path>]\n", count being the number of new
// names. Returns 0, or -1 without printing when the file cannot be read.
int loadOldForm(ThermoDatabase& database, const std::string& path);

// Reads an old-form file (opened in binary mode) into database without
// printing. Returns 0 at the end line or the end of the input at a record
// boundary; -1 when the file cannot be opened, has no THERMO line or no line
// after it, or ends inside a record.
int readOldFormFile(ThermoDatabase& database, const std::string& path);

// readOldFormFile on an open stream. With a sink, the reader also tells it
// what it sees (readers/diagnostics.h); what it reads stays the same.
int readOldFormStream(ThermoDatabase& database, std::istream& input,
                      DiagnosticsSink* sink = nullptr);

}  // namespace varnel

#endif  // VARNEL_READERS_OLD_FORM_READER_H_
