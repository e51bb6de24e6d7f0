// The new-form loader on arbitrary bytes.

#include <cstddef>
#include <cstdint>

#include "fuzz/fuzz_checks.h"
#include "readers/thermo_reader.h"

namespace {

// The interval count is a two-column field, so no record has more than 99
// ranges.
void checkNewFormRecords(const varnel::ThermoDatabase& database) {
  constexpr std::size_t mostIntervals = 99;
  for (const auto& [name, record] : database.species) {
    varnel::fuzzing::check(record.ranges.size() <= mostIntervals,
                           "new-form record with more than 99 ranges");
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
      varnel::readThermoStream(database, input, varnel::FileForm::newForm);
  varnel::fuzzing::checkLoad(result, database);
  checkNewFormRecords(database);
  return 0;
}
