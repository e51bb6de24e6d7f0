#ifndef VARNEL_READERS_NEW_FORM_READER_H_
#define VARNEL_READERS_NEW_FORM_READER_H_

#include <istream>
#include <string>

#include "readers/diagnostics.h"
#include "thermo/thermo_database.h"

namespace varnel {

// Loads a new-form file into database and prints
// "<count> thermodata (new form) loaded from [<path>]\n", count being the
// number of new names. Returns 0, or -1 without printing when the file
// cannot be read.
int loadNewForm(ThermoDatabase& database, const std::string& path);

// Reads a new-form file (opened in binary mode) into database without
// printing. Returns 0 at the end line or the end of the input where a record
// would begin; -1 when the file cannot be opened, has no THERMO line or no
// line after it, ends inside a record, or holds a record that cannot be
// stored (a term count above 8).
int readNewFormFile(ThermoDatabase& database, const std::string& path);

// readNewFormFile on an open stream. With a sink, the reader also tells it
// what it sees (readers/diagnostics.h); what it reads stays the same.
int readNewFormStream(ThermoDatabase& database, std::istream& input,
                      DiagnosticsSink* sink = nullptr);

}  // namespace varnel

#endif  // VARNEL_READERS_NEW_FORM_READER_H_
