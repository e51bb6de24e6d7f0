/*
 * Returns at the first line that breaks the watched rule, so the earliest slip is the one
 * reported; an empty record gives none.
 */
#include "check/framing_slip.h"

#include "check/line_shape.h"
#include "readers/new_form_layout.h"

namespace varnel {

SlipSeen seenSlip(std::span<const std::string> lines, SlipWatch watch) {
  SlipSeen seen;
  if (watch == SlipWatch::lineMarkers) {
    for (std::size_t i = 0; i < lines.size(); ++i) {
      const int marker = oldFormLineMarker(lines[i]);
      // i counts from 0: a 3 on lines[1] is a slip, on lines[2] it fits.
      if (marker == 0 || marker == static_cast<int>(i) + 1) continue;
      return {true, i, marker};
    }
    return seen;
  }
  if (watch != SlipWatch::intervalShape) return seen;
  if (!lines.empty() && looksLikeIntervalLine(lines[0])) return {true, 0, 0};
  for (std::size_t i = newFormHeadLines; i < lines.size();
       i += newFormLinesPerInterval) {
    if (!looksLikeIntervalLine(lines[i])) return {true, i, 0};
  }
  return seen;
}

}  // namespace varnel
