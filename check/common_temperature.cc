/*
 * Tests the form before the value, so the new form refuses any given temperature, and returns the
 * first problem met.
 */
#include "check/common_temperature.h"

#include <cstdio>
#include <cstdlib>

namespace varnel {

namespace {

// What the old form's common-temperature columns hold: below 10000 K, at
// most three decimals.
constexpr double columnsLimit = 10000.0;

bool fitsTheColumns(double kelvin) {
  // Negated as a whole so that NaN, which fails every comparison, is refused too.
  if (!(kelvin > 0.0 && kelvin < columnsLimit)) return false;
  char text[32];
  std::snprintf(text, sizeof text, "%.3f", kelvin);
  // 1000.125 survives the round trip; 1000.1234 comes back as 1000.123 and is refused.
  return std::strtod(text, nullptr) == kelvin;
}

}  // namespace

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
