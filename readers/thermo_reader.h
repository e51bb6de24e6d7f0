#ifndef VARNEL_READERS_THERMO_READER_H_
#define VARNEL_READERS_THERMO_READER_H_

#include <istream>
#include <string>

#include "readers/diagnostics.h"
#include "readers/read_options.h"
#include "thermo/thermo_database.h"
#include "varnel/file_form.h"
#include "varnel/status_code.h"

namespace varnel {

// Reads the first section of fits of a thermo file of the given form from
// input, which should be in binary mode, into database, printing nothing:
// the lines up to the THERMO line, the line of default bounds after it
// (whatever it holds; the new form keeps the text after its bounds as the
// header note), then records until a line beginning with END where a record
// would begin, or the end of the input. Old-form records are four lines; a
// new-form record is a name line, a data line and three lines per interval
// of its count. The first record of a name is kept; a record without a name
// is passed over.
//
// Returns StatusCode::ok, or why the read failed: noThermoLine or
// noBoundsLine when the input ends before the THERMO line or right after
// it, endsInsideRecord when it ends inside a record, tooManyTerms for a
// new-form record whose term count exceeds the 8 a range holds, and
// outOfMemory. Species read before a failure stay in database. With a sink,
// the reader also tells it how it frames the file (readers/diagnostics.h);
// what it reads stays the same. options change the reading of fields as
// readers/read_options.h says; Varnel reads without any.
StatusCode readThermoStream(ThermoDatabase& database, std::istream& input,
                            FileForm form, DiagnosticsSink* sink = nullptr,
                            const ReadOptions& options = {});

// readThermoStream on the file at path, opened by openInputFile; also
// StatusCode::cannotOpen when it cannot be opened.
StatusCode readThermoFile(ThermoDatabase& database, const std::string& path,
                          FileForm form);

}  // namespace varnel

#endif  // VARNEL_READERS_THERMO_READER_H_
