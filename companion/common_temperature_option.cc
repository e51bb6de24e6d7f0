#include "companion/common_temperature_option.h"

#include <cstdio>
#include <cstdlib>

namespace varnel {

namespace {

// What the old form's common-temperature columns hold: below 10000 K, at
// most three decimals.
constexpr double columnsLimit = 10000.0;

bool fitsTheColumns(double kelvin) {
  if (!(kelvin > 0.0 && kelvin < columnsLimit)) return false;
  char text[32];
  std::snprintf(text, sizeof text, "%.3f", kelvin);
  return std::strtod(text, nullptr) == kelvin;
}

}  // namespace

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

std::string commonTemperatureProblem(const std::optional<double>& kelvin,
                                     FileForm form) {
  if (!kelvin) return {};
  if (form == FileForm::newForm) {
    return "--common-temperature reads the old form: the new form's "
           "intervals carry their own bounds";
  }
  if (!fitsTheColumns(*kelvin)) {
    return "--common-temperature: a temperature in K above 0 and below "
           "10000 with at most three decimals";
  }
  return {};
}

}  // namespace varnel
