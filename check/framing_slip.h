#ifndef VARNEL_CHECK_FRAMING_SLIP_H_
#define VARNEL_CHECK_FRAMING_SLIP_H_

// Where Varnel's framing of a record and the file's own layout part, as the
// record's own lines show it: a look that needs nothing but those lines, so
// that it runs on the inspection's worker threads (check/inspection_queue.h)
// and the reader's thread only picks the first record that shows one.

#include <cstddef>
#include <span>
#include <string>

namespace varnel {

// What a record's lines are looked at for.
enum class SlipWatch {
  none,
  lineMarkers,    // old form: the numbers 1 to 4 in column 80
  intervalShape,  // new form: a temperature line where each interval begins
};

// Where a record's lines show the slip.
struct SlipSeen {
  bool found = false;
  // The record's line where it shows (0: the name line, which in the new
  // form looks like a temperature line).
  std::size_t line = 0;
  // Old form: the number that line has in column 80.
  int marker = 0;
};

// Looks at the lines of a record as framed for the first that does not fit
// watch: a column-80 number other than its place (lineMarkers), a name line
// shaped like a temperature line or an interval that does not begin with
// one (intervalShape).
SlipSeen seenSlip(std::span<const std::string> lines, SlipWatch watch);

}  // namespace varnel

#endif  // VARNEL_CHECK_FRAMING_SLIP_H_
