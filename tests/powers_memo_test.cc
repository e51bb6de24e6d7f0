#include "check/powers_memo.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <thread>

namespace varnel {
namespace {

void expectPlainPowers(double t) {
  const TemperaturePowers plain(t);
  const TemperaturePowers& kept = powersAtMemo(t);
  EXPECT_EQ(std::bit_cast<std::uint64_t>(kept.logT()),
            std::bit_cast<std::uint64_t>(plain.logT()))
      << t;
  for (int e = TemperaturePowers::lowestExponent;
       e <= TemperaturePowers::highestExponent; ++e) {
    EXPECT_EQ(std::bit_cast<std::uint64_t>(kept.heldPower(e)),
              std::bit_cast<std::uint64_t>(plain.heldPower(e)))
        << t << " K, exponent " << e;
  }
}

// Temperatures repeated, alternating, next to each other in their last
// bit, and on another thread between: always the powers made anew.
TEST(PowersMemo, GivesThePowersOfTheTemperatureAsked) {
  const double temperatures[] = {1000.0, 1000.0, 1391.0, 1000.0,
                                 std::nextafter(1000.0, 2000.0), 1000.0,
                                 6000.0, 6000.0, 200.0};
  for (const double t : temperatures) expectPlainPowers(t);
  std::thread other([] { expectPlainPowers(1391.0); });
  other.join();
  expectPlainPowers(200.0);
  expectPlainPowers(1391.0);
}

}  // namespace
}  // namespace varnel
