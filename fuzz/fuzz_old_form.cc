// The old-form loader on arbitrary bytes.

#include <cstddef>
#include <cstdint>

#include "fuzz/fuzz_checks.h"
#include "readers/thermo_reader.h"

namespace {

// An old-form record always becomes the lower and the upper interval of a
// five-term polynomial.
void checkOldFormRecords(const varnel::ThermoDatabase& database) {
  constexpr std::size_t oldFormRanges = 2;
  constexpr int oldFormTerms = 5;
  for (const auto& [name, record] : database.species) {
    varnel::fuzzing::check(record.ranges.size() == oldFormRanges,
                           "old-form record without exactly two ranges");
    for (const varnel::TemperatureRange& range : record.ranges) {
      varnel::fuzzing::check(range.termCount == oldFormTerms,
                             "old-form range without five terms");
    }
  }
}

}  // namespace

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
  return 0;
}
