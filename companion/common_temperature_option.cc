/*
 * Registers an option whose callback assigns the parsed double to the caller's optional. The
 * callback holds kelvin by reference, so kelvin must outlive the parse, and it keeps its earlier
 * value when the option is absent.
 */
#include "companion/common_temperature_option.h"

namespace varnel {

void addCommonTemperatureOption(CLI::App& app,
                                std::optional<double>& kelvin) {
  app.add_option_function<double>(
      "--common-temperature",
      [&kelvin](double value) { kelvin = value; },
      "old form: read every record with this common temperature, K, in "
      "place of columns 66-73 (for files that hold the molecular weight "
      "there); a record whose bounds do not hold it inside is one range")
      ->type_name("K");
}

}  // namespace varnel
