/*
 * Fills the table behind heldPower, where slot i holds T^(i - 2), so slot 0 is T^-2 and slot 2 is
 * T^0; the reference table is built once and shared.
 */
#include "thermo/temperature_powers.h"

#include <cmath>
#include <cstddef>

#include "thermo/species_record.h"

namespace varnel {

TemperaturePowers::TemperaturePowers(double temperature)
    : temperature_(temperature), logT_(std::log(temperature)) {
  for (std::size_t i = 0; i < powers_.size(); ++i) {
    powers_[i] = std::pow(temperature, lowestExponent + static_cast<double>(i));
  }
}

const TemperaturePowers& referencePowers() {
  static const TemperaturePowers powers(referenceTemperature);
  return powers;
}

}  // namespace varnel
