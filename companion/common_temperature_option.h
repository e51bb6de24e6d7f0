#ifndef VARNEL_COMPANION_COMMON_TEMPERATURE_OPTION_H_
#define VARNEL_COMPANION_COMMON_TEMPERATURE_OPTION_H_

// --common-temperature K, which varnel-check and varnel-convert take alike:
// the old form's common temperature of every record, read in place of
// columns 66-73 (readers/read_options.h).

#include <CLI/CLI.hpp>

#include <optional>
#include <string>

#include "varnel/file_form.h"

namespace varnel {

// Adds --common-temperature K to app; after a parse kelvin holds it when it
// was given.
void addCommonTemperatureOption(CLI::App& app,
                                std::optional<double>& kelvin);

// Why the common temperature given cannot be used, for a usage error: it
// must be what columns 66-73 hold (above 0 and below 10000 K, at most three
// decimals), and the new form, whose intervals carry their own bounds, has
// none. Empty when it can, or when none was given.
std::string commonTemperatureProblem(const std::optional<double>& kelvin,
                                     FileForm form);

}  // namespace varnel

#endif  // VARNEL_COMPANION_COMMON_TEMPERATURE_OPTION_H_
