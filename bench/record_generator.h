#ifndef VARNEL_BENCH_RECORD_GENERATOR_H_
#define VARNEL_BENCH_RECORD_GENERATOR_H_

#include <cstddef>
#include <cstdint>
#include <string>

#include "varnel/file_form.h"

namespace varnel::bench {

// Makes thermo files of either form, shaped like published ones so that
// every stage takes the paths it takes on real data:
// - old form: a THERMO line, the default temperatures, four-line records of
//   full 80-column lines (two intervals, 15-column E-format coefficients,
//   the record line number in column 80), an END line; LF line ends;
// - new form: a THERMO line, the interval bounds with a date, records of a
//   name line, a data line and three lines for each of 1 to 6 intervals
//   (mean about 1.86, as in published files), seven terms with exponents
//   -2 to 4, 16-column coefficients with D exponents; CR LF line ends.
// Coefficients have the magnitudes fits of real species have, so reports
// show plausible values with both signs. Every record covers 298.15 K, so
// a report goes through to its last row.
//
// Species names are unique within a file (a formula, a dash and the
// record's index in base 36), at most 15 characters, in no particular
// order. The same form, index and seed always give the same bytes.
class RecordGenerator {
 public:
  RecordGenerator(FileForm form, std::uint64_t seed);

  // The THERMO line and the default-temperature line.
  void appendHeader(std::string& out) const;

  // One record; index makes its name unique.
  void appendRecord(std::string& out, std::size_t index);

  // The end line.
  void appendTrailer(std::string& out) const;

 private:
  std::uint64_t nextRandom();
  double uniform(double low, double high);
  std::string speciesName(std::size_t index, const std::string& formula);
  std::string formula(int carbon, int hydrogen, int oxygen, int nitrogen,
                      const char* extra, int extraCount) const;
  void appendOldFormRecord(std::string& out, std::size_t index);
  void appendNewFormRecord(std::string& out, std::size_t index);

  FileForm form_;
  std::uint64_t state_;
};

// A whole file of speciesCount records.
std::string generateThermoFile(FileForm form, std::size_t speciesCount,
                               std::uint64_t seed);

}  // namespace varnel::bench

#endif  // VARNEL_BENCH_RECORD_GENERATOR_H_
