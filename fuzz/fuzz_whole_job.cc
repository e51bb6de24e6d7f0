// The whole job on arbitrary bytes: load, then write the report to memory.
// The first byte chooses the form (odd: new form, even: old form, so the
// seeds start with '1' or '0'); the rest is the file.

#include <cstddef>
#include <cstdint>
#include <sstream>

#include "report/list_report.h"
#include "fuzz/fuzz_checks.h"
#include "readers/thermo_reader.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  varnel::fuzzing::forbidConsole();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data,
                                      std::size_t size) {
  if (size == 0) return 0;
  const varnel::FileForm form = varnel::fuzzing::formOfFirstByte(data[0]);

  varnel::ThermoDatabase database;
  auto input = varnel::fuzzing::inputOf(data + 1, size - 1);
  const varnel::StatusCode loaded =
      varnel::readThermoStream(database, input, form);
  varnel::fuzzing::checkLoad(loaded, database);
  // The run ends with the read-failure message.
  if (loaded != varnel::StatusCode::ok) return 0;

  std::ostringstream report;
  const int written = varnel::writeListReport(report, database);
  varnel::fuzzing::checkReport(written, report.str(), database);
  return 0;
}
