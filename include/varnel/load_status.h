#ifndef VARNEL_LOAD_STATUS_H_
#define VARNEL_LOAD_STATUS_H_

namespace varnel {

// What became of reading a thermo file: ok, or the reason it failed.
enum class LoadStatus {
  ok,
  cannotOpen,        // the file cannot be opened: missing, a directory,
                     // not permitted (the system's error number says which)
  noThermoLine,      // no line begins with THERMO
  noBoundsLine,      // the input ends right after the THERMO line
  endsInsideRecord,  // the input ends inside a record
  tooManyTerms,      // a new-form term count above the 8 a range holds
  outOfMemory,       // memory ran out while reading
};

}  // namespace varnel

#endif  // VARNEL_LOAD_STATUS_H_
