#ifndef VARNEL_APP_RUN_H_
#define VARNEL_APP_RUN_H_

namespace varnel {

// The whole run: banner, command line, load, report. Prints every message to
// standard output and returns the exit code, 0 when the report was written
// completely and 1 otherwise.
int runVarnel(int argc, const char* const argv[]);

}  // namespace varnel

#endif  // VARNEL_APP_RUN_H_
