#ifndef VARNEL_STATUS_CODE_H_
#define VARNEL_STATUS_CODE_H_

namespace varnel {

// What became of a call that can fail: ok, or the kind of failure. The
// first group is reading a thermo file; the readers below the interface
// report with the same codes.
enum class StatusCode {
  ok,
  cannotOpen,        // a file cannot be opened: missing, a directory, not
                     // permitted (the system's error number says which)
  noThermoLine,      // no line begins with THERMO
  noBoundsLine,      // the input ends right after the THERMO line
  endsInsideRecord,  // the input ends inside a record
  tooManyTerms,      // a new-form term count above the 8 a range holds
  outOfMemory,       // memory ran out
  notFound,          // a species (or element) the call names is not there
  notCovered,        // no range covers the temperature asked for
  invalidArgument,   // an argument the call cannot use
  refitFailed,       // a refit has no answer (the RefitStatus says why)
  writeFailed,       // an output cannot be written
  unsupported,       // this build cannot do it (YAML without yaml-cpp)
  badInput,          // an input the call refuses as a whole (the other
                     // form, a file that shrank while it was read)
};

}  // namespace varnel

#endif  // VARNEL_STATUS_CODE_H_
