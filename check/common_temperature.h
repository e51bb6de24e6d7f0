#ifndef VARNEL_CHECK_COMMON_TEMPERATURE_H_
#define VARNEL_CHECK_COMMON_TEMPERATURE_H_

// Whether a common temperature given for every old-form record (the
// option --common-temperature K of varnel-check and varnel-convert, and
// the library's check and convert) can be used.

#include <optional>
#include <string>

#include "varnel/file_form.h"

namespace varnel {

// Why the common temperature given cannot be used, in the programs' words:
// it must be what columns 66-73 hold (above 0 and below 10000 K, at most
// three decimals), and the new form, whose intervals carry their own
// bounds, has none. Empty when it can, or when none was given.
std::string commonTemperatureProblem(const std::optional<double>& kelvin,
                                     FileForm form);

}  // namespace varnel

#endif  // VARNEL_CHECK_COMMON_TEMPERATURE_H_
