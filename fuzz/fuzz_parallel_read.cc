// The parallel reader against the plain one on arbitrary bytes. The first
// byte chooses the form (odd: new form, even: old form, as for the whole
// job), and in its other bits the threads (2 to 5) and the size of the
// regions (1 to 32 bytes, so that every boundary falls somewhere awkward);
// the rest is the file. The two readings, with a sink and without, must be
// the same in everything: status, database and every call of the sink. An
// old-form file is read so a second time with a common temperature for
// every record.

#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz/fuzz_checks.h"
#include "tests/reader_trace.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data,
                                      std::size_t size) {
  if (size == 0) return 0;
  const varnel::FileForm form =
      (data[0] & 1) != 0 ? varnel::FileForm::newForm : varnel::FileForm::oldForm;
  varnel::ParallelReadOptions options;
  options.jobs = 2 + ((data[0] >> 1) & 3);
  options.regionBytes = 1 + (data[0] >> 3);
  const std::string text(reinterpret_cast<const char*>(data) + 1, size - 1);
  constexpr double commonTemperature = 1000.0;
  for (const bool common : {false, true}) {
    if (common && form == varnel::FileForm::newForm) continue;
    if (common) options.read.commonTemperature = commonTemperature;
    for (const bool withSink : {true, false}) {
      varnel::fuzzing::check(
          varnel::testing::readingOf(text, form, &options, withSink) ==
              varnel::testing::readingOf(text, form, nullptr, withSink,
                                         options.read),
          "the parallel reader reads otherwise than the plain one");
    }
  }
  return 0;
}
