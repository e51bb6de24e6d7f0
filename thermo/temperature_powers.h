#ifndef VARNEL_THERMO_TEMPERATURE_POWERS_H_
#define VARNEL_THERMO_TEMPERATURE_POWERS_H_

#include <array>
#include <cmath>
#include <cstddef>

namespace varnel {

// ln T and the powers T^e of one temperature for the exponents fits use
// most, the whole numbers -2 to 4, computed once and handed to every fit
// evaluated at that temperature. A report evaluates every species at the
// same eight temperatures, so nearly every term finds its power here instead
// of calling std::pow. The old-form decoder takes the powers of 298.15 K for
// H(298.15) - H(0) from here as well (figures for both in bench/README.md,
// BM_EvaluateThermo).
// Each value held is the result of the very call a term would otherwise
// make, std::pow(T, e) with the same T and an e of the same value, so
// results are the same bits.
class TemperaturePowers {
 public:
  explicit TemperaturePowers(double temperature);

  double temperature() const { return temperature_; }
  double logT() const { return logT_; }

  // The whole exponents whose powers are held.
  static constexpr int lowestExponent = -2;
  static constexpr int highestExponent = 4;

  // T^e: the value held for a whole e from -2 to 4, std::pow(T, e) for any
  // other e. Only e itself is tested for a whole number: e + 2 could round
  // to one for an e that is not. Within -2 to 4, e is whole exactly when
  // it equals its truncation.
  double power(double e) const {
    if (e >= lowestExponent && e <= highestExponent &&
        e == static_cast<double>(static_cast<int>(e))) {
      return heldPower(static_cast<int>(e));
    }
    return std::pow(temperature_, e);
  }

  // T^e for a whole e from -2 to 4, which the caller makes sure of.
  double heldPower(int e) const {
    return powers_[static_cast<std::size_t>(e - lowestExponent)];
  }

 private:

  double temperature_;
  double logT_;
  std::array<double, 7> powers_;  // T^-2 .. T^4
};

// The powers of the reference temperature 298.15 K, computed on first use.
const TemperaturePowers& referencePowers();

}  // namespace varnel

#endif  // VARNEL_THERMO_TEMPERATURE_POWERS_H_
