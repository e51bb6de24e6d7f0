// Refitting whatever the readers load from arbitrary bytes, through the
// public library. The first byte picks the form (bit 0: even old, odd new)
// and the refit's options (bits 1-2 the common-temperature rule, bits 3-4
// the smoothness, bit 5 nine written digits, bit 6 a top of 20000 K); the
// rest is the file. The first species are refitted, and a refit either
// fails with a reason or gives two ranges that meet, finite coefficients
// and an error.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>

#include "fuzz/fuzz_checks.h"
#include "varnel/varnel.h"

namespace {

// Species refitted per input: each refit samples thousands of kelvin.
constexpr std::size_t refittedSpecies = 8;

varnel::RefitOptions optionsOf(std::uint8_t bits) {
  varnel::RefitOptions options;
  switch ((bits >> 1) & 3) {
    case 1:
      options.rule = varnel::CommonTemperatureRule::fixed;
      options.commonTemperature = 1234.5;
      break;
    case 2:
      options.rule = varnel::CommonTemperatureRule::scan;
      break;
    default:
      break;
  }
  switch ((bits >> 3) & 3) {
    case 1:
      options.smoothness = varnel::Smoothness::value;
      break;
    case 2:
      options.smoothness = varnel::Smoothness::curvature;
      break;
    default:
      break;
  }
  if ((bits & 32) != 0) options.significantDigits = 9;
  if ((bits & 64) != 0) options.highestTemperature = 20000.0;
  return options;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data,
                                      std::size_t size) {
  using varnel::fuzzing::check;
  if (size == 0) return 0;
  const varnel::FileForm form = varnel::fuzzing::formOfFirstByte(data[0]);
  const varnel::RefitOptions options = optionsOf(data[0]);
  auto input = varnel::fuzzing::inputOf(data + 1, size - 1);
  varnel::Database database;
  if (!varnel::loadDatabase(input, form, database).ok()) return 0;

  std::size_t refitted = 0;
  for (const varnel::Species species : database) {
    if (refitted++ == refittedSpecies) break;
    varnel::Refit result;
    varnel::RefitStatus why;
    const varnel::Status status =
        varnel::refit(species, options, result, &why);
    if (!status.ok()) {
      check(!why.ok() && !status.message().empty(),
            "a failure without a reason");
      continue;
    }
    check(result.lower.high == result.upper.low,
          "the two ranges do not meet");
    check(result.lower.low < result.lower.high &&
              result.upper.low <= result.upper.high,
          "a range runs backwards");
    check(result.oneRange == (result.upper.low == result.upper.high),
          "one range is not told by its bounds");
    check(result.sampleCount >= 2, "fewer than two samples");
    for (const varnel::RefitRange* range : {&result.lower, &result.upper}) {
      for (const double a : range->a) {
        check(std::isfinite(a), "a coefficient is not finite");
      }
    }
    check(result.maxCpError >= 0 && result.maxHError >= 0 &&
              result.maxSError >= 0,
          "an error is negative or NaN");
    check(result.maxCpErrorTemperature >= result.lower.low &&
              result.maxCpErrorTemperature <= result.upper.high,
          "the largest error lies outside the fit");
  }
  return 0;
}
