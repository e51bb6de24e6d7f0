#ifndef VARNEL_COMPANION_COMMON_TEMPERATURE_OPTION_H_
#define VARNEL_COMPANION_COMMON_TEMPERATURE_OPTION_H_

// --common-temperature K, which varnel-check and varnel-convert take alike:
// the old form's common temperature of every record, read in place of
// columns 66-73 (readers/read_options.h), refused as
// check/common_temperature.h says.

#include <CLI/CLI.hpp>

#include <optional>
#include <string>

#include "check/common_temperature.h"

namespace varnel {

// Adds --common-temperature K to app; after a parse kelvin holds it when it
// was given.
void addCommonTemperatureOption(CLI::App& app,
                                std::optional<double>& kelvin);

}  // namespace varnel

#endif  // VARNEL_COMPANION_COMMON_TEMPERATURE_OPTION_H_
