// The old-form loader on arbitrary bytes.

#include <cstddef>
#include <cstdint>

#include <cstring>

#include "fuzz/fuzz_checks.h"
#include "readers/thermo_reader.h"

namespace {

// An old-form record always becomes the lower and the upper interval of a
// five-term polynomial.
void checkOldFormRecords(const varnel::ThermoDatabase& database) {
  constexpr std::size_t oldFormRanges = 2;
  for (const auto& [name, record] : database.species) {
    // checkCommonTemperature indexes ranges[0] and ranges[1] without a test of its own, so this
    // check has to run on a database before it is compared there.
    varnel::fuzzing::check(record.ranges.size() == oldFormRanges,
                           "old-form record without exactly two ranges");
    for (const varnel::TemperatureRange& range : record.ranges) {
      varnel::fuzzing::check(range.termCount == varnel::oldFormTermCount,
                             "old-form range without five terms");
    }
  }
}

// Bit for bit, so that a not-a-number equals itself.
bool same(double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; }

// Compares the coefficients and the two integration constants only. The bounds are left out
// because a common temperature may move the inner ones; the caller compares the outer ones itself.
bool sameBits(const varnel::TemperatureRange& a,
              const varnel::TemperatureRange& b) {
  // The size is that of the whole coefficient array, so elements past termCount must match too.
  return std::memcmp(a.coefficients.data(), b.coefficients.data(),
                     sizeof a.coefficients) == 0 &&
         std::memcmp(&a.enthalpyConstant, &b.enthalpyConstant,
                     sizeof a.enthalpyConstant) == 0 &&
         std::memcmp(&a.entropyConstant, &b.entropyConstant,
                     sizeof a.entropyConstant) == 0;
}

// Read with a common temperature for every record: the same records, their
// coefficients and outer bounds as read from the columns, the intervals
// meeting at that temperature or, for a fit of one range, at a bound.
void checkCommonTemperature(const std::uint8_t* data, std::size_t size,
                            varnel::StatusCode plainResult,
                            const varnel::ThermoDatabase& plain) {
  constexpr double commonTemperature = 1000.0;
  varnel::ReadOptions options;
  options.commonTemperature = commonTemperature;
  varnel::ThermoDatabase database;
  // The plain reading has used up its own stream, so the same bytes are wrapped in a new one.
  auto input = varnel::fuzzing::inputOf(data, size);
  const varnel::StatusCode result = varnel::readThermoStream(
      database, input, varnel::FileForm::oldForm, nullptr, options);
  varnel::fuzzing::checkLoad(result, database);
  checkOldFormRecords(database);
  // Equal counts, together with the lookup of each name below, show that no species was lost or
  // added. A load that failed is compared as well: it must fail with the same status and leave the
  // same records.
  varnel::fuzzing::check(result == plainResult &&
                             database.speciesCount() == plain.speciesCount(),
                         "a common temperature changes what is read");
  for (const auto& [name, record] : database.species) {
    const varnel::SpeciesRecord* other = plain.species.lookup(name);
    varnel::fuzzing::check(other != nullptr,
                           "a common temperature reads another species");
    const varnel::TemperatureRange& lower = record.ranges[0];
    const varnel::TemperatureRange& upper = record.ranges[1];
    varnel::fuzzing::check(
        sameBits(lower, other->ranges[0]) && sameBits(upper, other->ranges[1]),
        "a common temperature changes the coefficients");
    varnel::fuzzing::check(same(lower.tLow, other->ranges[0].tLow) &&
                               same(upper.tHigh, other->ranges[1].tHigh),
                           "a common temperature changes the outer bounds");
    // Both comparisons are strict, and a NaN bound makes the result false, which leads to the
    // one-range case.
    const bool inside =
        lower.tLow < commonTemperature && commonTemperature < upper.tHigh;
    // With bounds 200 and 6000 the lower interval must end at 1000. With 300 and 1000, 1000 is not
    // inside, so one interval must be empty: 300-300 before 300-1000, or 300-1000 before
    // 1000-1000.
    varnel::fuzzing::check(
        inside ? same(lower.tHigh, commonTemperature)
               : (same(lower.tHigh, lower.tLow) && same(upper.tLow, lower.tLow)) ||
                     (same(lower.tHigh, upper.tHigh) &&
                      same(upper.tLow, upper.tHigh)),
        "the intervals meet elsewhere than the common temperature says");
  }
}

}  // namespace

// libFuzzer calls this once before the first input, so the ban on printing holds for every run.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
  varnel::fuzzing::forbidConsole();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data,
                                      std::size_t size) {
  varnel::ThermoDatabase database;
  auto input = varnel::fuzzing::inputOf(data, size);
  const varnel::StatusCode result =
      varnel::readThermoStream(database, input, varnel::FileForm::oldForm);
  varnel::fuzzing::checkLoad(result, database);
  checkOldFormRecords(database);
  // Comes last because it relies on the plain database having passed the two-range check.
  checkCommonTemperature(data, size, result, database);
  return 0;
}
