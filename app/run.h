#ifndef VARNEL_APP_RUN_H_
#define VARNEL_APP_RUN_H_

#include <ostream>
#include <string>

#include "app/command_line.h"
#include "thermo/thermo_database.h"

namespace varnel {

// The whole run: banner, command line, load, report. Prints every message to
// standard output and returns the exit code, 0 when the report was written
// completely and every message reached standard output, 1 otherwise.
int runVarnel(int argc, const char* const argv[]);

// Reads the old-form file at path into database and prints
// "<count> thermodata loaded from [<path>]\n", count being the number of
// names new to database. Returns 0, or -1 without printing when the file
// cannot be read.
int loadOldForm(ThermoDatabase& database, const std::string& path);

// The same for the new form; its message reads
// "<count> thermodata (new form) loaded from [<path>]\n".
int loadNewForm(ThermoDatabase& database, const std::string& path);

// The load stage: reads commandLine.inputPath in the form commandLine names
// into database, the reader printing the load message. Returns 0, or -1
// after printing "failed to read file [<path>].\n" when the input cannot be
// read or memory runs out while reading it. On failure database holds
// whatever was read before and is good only for being discarded.
int loadStage(ThermoDatabase& database, const CommandLine& commandLine);

// The write stage: writes the report of database to out and flushes it.
// Returns 0 when the whole report reached out. Returns -1 after
// "calculation error.\n" at a species no range covers at 298.15 K (the rows
// before it stay written), and -1 after printing
// "failed to write [<outputName>].\n" when out fails or memory runs out;
// out is then left failed, so a caller that still has to close a file knows
// the failure has been reported. A stream that also fails after a
// calculation error gets both messages.
int writeStage(std::ostream& out, const ThermoDatabase& database,
               const std::string& outputName);

}  // namespace varnel

#endif  // VARNEL_APP_RUN_H_
