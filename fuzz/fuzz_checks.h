#ifndef VARNEL_FUZZ_FUZZ_CHECKS_H_
#define VARNEL_FUZZ_FUZZ_CHECKS_H_

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <sstream>
#include <streambuf>
#include <string>
#include <string_view>

#include "report/report_layout.h"
#include "thermo/species_record.h"
#include "thermo/thermo_database.h"
#include "varnel/file_form.h"
#include "varnel/status_code.h"

namespace varnel::fuzzing {

// Ends the run with a message on standard error; libFuzzer keeps the input
// that did it as a crash.
[[noreturn]] inline void fail(const char* what) {
  std::fprintf(stderr, "broken invariant: %s\n", what);
  std::fflush(stderr);
  std::abort();
}

inline void check(bool holds, const char* what) {
  if (!holds) fail(what);
}

// A stream buffer that ends the run at the first character written to it.
class ForbiddenBuffer : public std::streambuf {
 protected:
  int_type overflow(int_type) override { fail("something was printed"); }
  std::streamsize xsputn(const char*, std::streamsize) override {
    fail("something was printed");
  }
};

// Makes printing to std::cout end the run: only the programs print, and a
// fuzzer drives the layers below them.
inline void forbidConsole() {
  static ForbiddenBuffer forbidden;
  std::cout.rdbuf(&forbidden);
}

// The form a target that reads either form takes from its first byte: even
// for the old form, odd for the new; the bytes after it are the file.
inline FileForm formOfFirstByte(std::uint8_t byte) {
  return (byte & 1) != 0 ? FileForm::newForm : FileForm::oldForm;
}

// The fuzzer's bytes as an input stream.
inline std::istringstream inputOf(const std::uint8_t* data, std::size_t size) {
  return std::istringstream(
      std::string(reinterpret_cast<const char*>(data), size));
}

// What every loader must leave behind, whatever it read: a status a stream
// can end with (it was open), and a database in which each species is stored under its own name and
// holds only what the data model allows (at most eight terms per range,
// positive atomic numbers and counts).
inline void checkLoad(StatusCode status, const ThermoDatabase& database) {
  check(status != StatusCode::cannotOpen, "a stream reader could not open");
  for (const auto& [name, record] : database.species) {
    check(name == record.name, "database key differs from the record's name");
    for (const TemperatureRange& range : record.ranges) {
      check(range.termCount >= 0 && range.termCount <= maxTermCount,
            "range term count outside 0..8");
    }
    for (const auto& [atomicNumber, count] : record.composition) {
      check(atomicNumber > 0 && count > 0,
            "composition entry not positive");
    }
  }
}

// What writeListReport must have written for database: the header lines,
// then one row per species in key order, each starting with the lead blank
// and the padded name's characters of the name column and ending in the
// row's end ("G 0") and a line feed, as report/report_layout.h has them.
// A result of 0 means a row for every species; -1 means the rows
// stop just before the first species that cannot be evaluated at 298.15 K.
inline void checkReport(int result, const std::string& report,
                        const ThermoDatabase& database) {
  constexpr std::size_t headerLineCount = reportHeaderLines;
  constexpr std::string_view rowStart = reportColumn(ReportItem::lead).text;
  constexpr std::size_t shownNameWidth = reportColumn(ReportItem::name).width;
  constexpr std::string_view rowEnd = reportColumn(ReportItem::rowEnd).text;

  check(result == 0 || result == -1, "report returned neither 0 nor -1");
  check(!report.empty() && report.back() == '\n',
        "report does not end with a line end");

  std::size_t lineStart = 0;
  std::size_t lineIndex = 0;
  auto species = database.species.begin();
  while (lineStart < report.size()) {
    const std::size_t lineEnd = report.find('\n', lineStart);
    const std::string_view line(report.data() + lineStart,
                                lineEnd - lineStart);
    lineStart = lineEnd + 1;
    if (lineIndex++ < headerLineCount) continue;

    check(species != database.species.end(), "more rows than species");
    check(line.size() >= rowEnd.size() &&
              line.substr(line.size() - rowEnd.size()) == rowEnd,
          "row does not end in \"G 0\"");
    std::string shown(rowStart);
    shown += species->first.substr(0, shownNameWidth);
    shown.resize(rowStart.size() + shownNameWidth, ' ');
    check(line.substr(0, shown.size()) == shown,
          "row does not start with its species' name");
    ++species;
  }
  check(lineIndex >= headerLineCount, "report lacks its header lines");

  if (result == 0) {
    check(species == database.species.end(), "fewer rows than species");
  } else {
    check(species != database.species.end(),
          "failed report has a row for every species");
    double hOverRT = 0.0;
    double sOverR = 0.0;
    double cpOverR = 0.0;
    check(evaluateThermo(species->second, referenceTemperature, hOverRT,
                         sOverR, cpOverR) != 0,
          "report stopped at a species that can be evaluated");
  }
}

}  // namespace varnel::fuzzing

#endif  // VARNEL_FUZZ_FUZZ_CHECKS_H_
