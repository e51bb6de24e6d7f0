#ifndef VARNEL_TEXT_SHORT_NUMBER_FIELD_H_
#define VARNEL_TEXT_SHORT_NUMBER_FIELD_H_

#include <cstddef>

#include "text/number_writing.h"

namespace varnel {

// The field's own layout of value (%.9E or %.3f, say) without a general
// conversion, for the numbers a thermo file holds: a value whose decimal
// has no more digits than the layout shows is scaled by an exact power of
// ten to a whole number below 2^53, and the text is that number's digits.
// It is exact, and the same text as writeNumberField's own layout, when
// the whole number divided (or multiplied) back by the same power gives
// the value again: both are exact doubles, so that one correctly rounded
// operation is what reading the text gives (the usual fast path of decimal
// reading). Returns the length written to out (room for 32 characters), or
// 0 when that test fails or the value is beyond it, and writeNumberField's
// general way is needed. Writing a 200,000-species new-form file makes
// about nine million such numbers; the shortest-digits conversion takes
// most of the writer's time (bench/README.md). number_writing_test
// compares it with the general way.
std::size_t shortNumberField(double value, const NumberField& field,
                             char* out);

}  // namespace varnel

#endif  // VARNEL_TEXT_SHORT_NUMBER_FIELD_H_
