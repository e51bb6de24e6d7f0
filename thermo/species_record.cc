#include "thermo/species_record.h"

#include <array>
#include <bit>
#include <cmath>
#include <cstddef>
#include <cstdint>

namespace varnel {

namespace {
// Exponents closer than this to -1 (enthalpy) or 0 (entropy) take the
// logarithmic limit of the integral instead of dividing by almost zero.
constexpr double exponentTolerance = 1e-10;

// ln T and the powers T^e of one temperature for the exponents fits use
// most, -2 to 4, each computed on first use. A report evaluates every
// species at the same eight temperatures, so nearly every term finds its
// power here instead of calling std::pow. Each value held is the result of
// the very call the evaluation would otherwise make, std::pow(T, e) with
// the same T and an e of the same value, so results are the same bits.
class TemperaturePowers {
 public:
  static constexpr double lowestExponent = -2.0;
  static constexpr double highestExponent = 4.0;

  void reset(double temperature) {
    temperature_ = temperature;
    logT_ = std::log(temperature);
    known_ = 0;
  }

  double logT() const { return logT_; }

  // T^e. Only e itself is tested for a whole number: e + 2 could round to
  // one for an e that is not.
  double power(double e) {
    if (e >= lowestExponent && e <= highestExponent && e == std::floor(e)) {
      const int index = static_cast<int>(e - lowestExponent);
      const unsigned bit = 1u << index;
      if ((known_ & bit) == 0) {
        powers_[index] = std::pow(temperature_, e);
        known_ |= bit;
      }
      return powers_[index];
    }
    return std::pow(temperature_, e);
  }

 private:
  double temperature_ = 0.0;
  double logT_ = 0.0;
  unsigned known_ = 0;
  std::array<double, 7> powers_{};  // T^-2 .. T^4
};

// The powers of the last few temperatures evaluated, replaced in turn.
// Temperatures are told apart by their bits, so 0 and -0 (whose powers
// differ) never share an entry.
class PowerCache {
 public:
  TemperaturePowers& of(double temperature) {
    const std::uint64_t bits = std::bit_cast<std::uint64_t>(temperature);
    for (std::size_t i = 0; i < used_; ++i) {
      if (bits_[i] == bits) return entries_[i];
    }
    std::size_t slot = used_;
    if (used_ < entries_.size()) {
      ++used_;
    } else {
      slot = nextReplaced_;
      nextReplaced_ = (nextReplaced_ + 1) % entries_.size();
    }
    bits_[slot] = bits;
    entries_[slot].reset(temperature);
    return entries_[slot];
  }

 private:
  static constexpr std::size_t temperatureCount = 8;  // 298.15 K and seven
  std::array<std::uint64_t, temperatureCount> bits_{};
  std::array<TemperaturePowers, temperatureCount> entries_{};
  std::size_t used_ = 0;
  std::size_t nextReplaced_ = 0;
};

// One per thread, so evaluation stays free of shared state.
thread_local PowerCache powerCache;
}  // namespace

void addElement(Composition& composition, std::int32_t atomicNumber,
                std::int32_t count) {
  if (atomicNumber > 0 && count > 0) composition.tryInsert(atomicNumber, count);
}

void SpeciesRecord::reset() {
  ranges.clear();
  referenceCode.clear();
  composition.clear();
  molecularWeight = 0.0;
  heatOfFormation298 = 0.0;
}

int evaluateThermo(const SpeciesRecord& record, double temperature,
                   double& hOverRT, double& sOverR, double& cpOverR) {
  const TemperatureRange* covering = nullptr;
  for (const TemperatureRange& range : record.ranges) {
    if (range.tLow <= temperature && temperature <= range.tHigh) {
      covering = &range;
      break;
    }
  }
  if (covering == nullptr) return -1;

  TemperaturePowers& powers = powerCache.of(temperature);
  const double logT = powers.logT();
  double h = 0.0;
  double s = 0.0;
  double cp = 0.0;
  const int terms = covering->termCount < maxTermCount ? covering->termCount
                                                       : maxTermCount;
  for (int i = 0; i < terms; ++i) {
    const double e = covering->exponents[i];
    const double term = covering->coefficients[i] * powers.power(e);
    cp += term;
    h += std::fabs(1.0 + e) < exponentTolerance ? term * logT
                                                : term / (1.0 + e);
    s += std::fabs(e) < exponentTolerance ? term * logT : term / e;
  }
  hOverRT = h + covering->enthalpyConstant / temperature;
  sOverR = s + covering->entropyConstant;
  cpOverR = cp;
  return 0;
}

}  // namespace varnel
