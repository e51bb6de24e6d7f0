#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "process_runner.h"
#include "readers/thermo_reader.h"
#include "test_support.h"
#include "thermo/thermo_database.h"

// Runs the built varnel-convert with --refit as a process in a temporary
// folder, and Varnel and varnel-check on what it wrote.

namespace varnel::testing {
namespace {

namespace fs = std::filesystem;

ProcessResult runConvert(const fs::path& folder,
                         std::vector<std::string> arguments) {
  return runProcess(VARNEL_CONVERT_EXE, arguments, folder);
}

// Column ruler for the fixture:
//          1         2         3         4         5         6         7         8
// 12345678901234567890123456789012345678901234567890123456789012345678901234567890
//
// JOIN3 is two 7-coefficient polynomials that meet at 1000 K with equal Cp/R,
// slope, H/RT and S/R (the lower one + 3E-11 T (T - 1000)^2 above), the
// upper one split in two ranges at 3000 K: three ranges, so the old form
// needs a refit, which gives back the two polynomials. GAP's ranges leave
// 1000-1200 K uncovered. EXACT is JOIN3 in two ranges, written as it is.
const std::string lowerLines =
    " 0.000000000D+00 0.000000000D+00 3.857460290D+00 4.414370260D-03-2.214814040D-06\n"
    " 5.234901880D-10-4.720841640D-14                -4.875916600D+04 2.271638060D+00\n";
const std::string upperLines =
    " 0.000000000D+00 0.000000000D+00 3.857460290D+00 4.444370260D-03-2.274814040D-06\n"
    " 5.534901880D-10-4.720841640D-14                -4.876166600D+04 2.261638060D+00\n";

std::string interval(const std::string& bounds) {
  return bounds + "7 -2.0 -1.0  0.0  1.0  2.0  3.0  4.0  0.0         9365.000\n";
}

std::string head(const std::string& name, char intervals) {
  return name + std::string(18 - name.size(), ' ') + "fit\n " + intervals +
         " TEST   C   1.00O   2.00    0.00    0.00    0.00 0   44.0095000    -393510.000\n";
}

const std::string fixture =
    "thermo\n"
    "   200.000  1000.000  6000.000 20000.000   12/20/26\n" +
    head("JOIN3", '3') + interval("    200.000   1000.000") + lowerLines +
    interval("   1000.000   3000.000") + upperLines +
    interval("   3000.000   6000.000") + upperLines +
    head("GAP", '2') + interval("    200.000   1000.000") + lowerLines +
    interval("   1200.000   6000.000") + lowerLines +
    head("EXACT", '2') + interval("    200.000   1000.000") + lowerLines +
    interval("   1000.000   6000.000") + upperLines + "END\n";

// The two polynomials of JOIN3 and EXACT in the old form's columns.
const std::string polynomials =
    "G   200.000  6000.0001000.000      1\n"
    " 3.85746029E+00 4.44437026E-03-2.27481404E-06 5.53490188E-10-4.72084164E-14    2\n"
    "-4.87616660E+04 2.26163806E+00 3.85746029E+00 4.41437026E-03-2.21481404E-06    3\n"
    " 5.23490188E-10-4.72084164E-14-4.87591660E+04 2.27163806E+00                   4\n";

// Where a refit is exact to rounding, the temperature of its largest error
// is that of rounding noise: it is left out of the comparison.
std::string withoutNoiseTemperature(const std::string& text) {
  static const std::regex noise("0\\.0000 at [0-9.]+ K");
  return std::regex_replace(text, noise, "0.0000 at T K");
}

TEST(RefitEndToEnd, RefitsWhatTheOldFormCannotHoldAndWritesTheRestAsItIs) {
  TemporaryFolder folder;
  writeFile(folder.path() / "in.inp", fixture);
  const ProcessResult run = runConvert(
      folder.path(), {"in.inp", "-new", "--to", "old", "--refit", "-o",
                      "out.dat"});
  EXPECT_EQ(run.exitCode, 1);  // GAP is left out
  EXPECT_EQ(run.output, "");
  EXPECT_EQ(withoutNoiseTemperature(run.errors),
            platformText(
                "in.inp:14: warning: left out: cannot refit: its ranges leave "
                "1000-1200 K uncovered (not-refittable) [GAP]\n"
                "in.inp: note: 1 species refitted, 1 written: median max "
                "|dCp/R| 0.0000, worst 0.0000 at T K [JOIN3]\n"
                "2 species written, 1 left out, 0 repairs\n"));
  EXPECT_EQ(withoutNoiseTemperature(readFile(folder.path() / "out.dat")),
            "THERMO ALL\n"
            "   200.000  1000.000  6000.000\n"
            "! JOIN3: refit from 3 ranges (200-6000 K) to 200-1000-6000 K: "
            "max |dCp/R| 0.0000 at T K, max |dH/RT| 0.0000, max |dS/R| "
            "0.0000\n"
            "JOIN3             fit   C   1O   2          " + polynomials +
            "EXACT             fit   C   1O   2          " + polynomials +
            "END\n");
}

TEST(RefitEndToEnd, LargestErrorAndUsageErrors) {
  TemporaryFolder folder;
  const std::string example = (examplesDir() / "air-sample.inp").string();
  // CO of the example refits with max |dCp/R| 0.0144 at 943 K.
  const ProcessResult strict = runConvert(
      folder.path(), {example, "-new", "--to", "old", "--species", "CO",
                      "--refit", "--max-cp-error", "0.01", "-o", "co.dat"});
  EXPECT_EQ(strict.exitCode, 1);
  EXPECT_EQ(strict.errors,
            platformText(example +
                         ":4: warning: left out: the refit's max |dCp/R| "
                         "0.0144 at 943 K is above --max-cp-error 0.0100 "
                         "(refit-error-too-large) [CO]\n" +
                         example +
                         ": note: 1 species refitted, 0 written: median max "
                         "|dCp/R| 0.0144, worst 0.0144 at 943 K [CO]\n"
                         "0 species written, 1 left out, 0 repairs\n"));

  struct Case {
    std::vector<std::string> options;
    std::string error;  // the first line of standard error
  };
  const Case cases[] = {
      {{"--to", "new", "--refit"},
       "varnel-convert: --refit writes the old form: give --to old"},
      {{"--to", "old", "--tmid", "1000"}, "--tmid requires --refit"},
      {{"--to", "old", "--refit", "--tmid", "1234.5678"},
       "varnel-convert: --tmid 1234.5678: a temperature in K below 10000 "
       "with at most three decimals, or auto"},
      {{"--to", "old", "--refit", "--tmid", "hot"},
       "varnel-convert: --tmid hot: a temperature in K below 10000 with at "
       "most three decimals, or auto"},
      {{"--to", "old", "--refit", "--t-high", "0"},
       "varnel-convert: --t-high: a temperature in K below 10000 with at "
       "most three decimals"},
      {{"--to", "old", "--refit", "--smooth", "flat"}, "--smooth: flat not in"},
      {{"--to", "old", "--refit", "--max-cp-error", "-1"},
       "varnel-convert: --max-cp-error: a finite number, 0 or more"},
  };
  for (const Case& c : cases) {
    std::vector<std::string> arguments = {example, "-new", "-o", "x.dat"};
    arguments.insert(arguments.end(), c.options.begin(), c.options.end());
    const ProcessResult run = runConvert(folder.path(), arguments);
    EXPECT_EQ(run.exitCode, 2) << c.error;
    EXPECT_NE(run.errors.substr(0, run.errors.find('\n')).find(c.error),
              std::string::npos)
        << run.errors;
    EXPECT_FALSE(fs::exists(folder.path() / "x.dat"));
  }
}

// Every gas species of NASA's database whose fit covers 200 to 6000 K,
// refitted to the old form: each written after its comment line, all read
// by Varnel into its report, and no discontinuity for varnel-check.
TEST(RefitEndToEnd, EveryGasOfNasasDatabaseFrom200To6000K) {
  if (sharedDir().empty()) GTEST_SKIP() << "no ../shared/data";
  const fs::path nasa = sharedDir() / "data" / "nasa-thermo.inp";
  ThermoDatabase source;
  ASSERT_EQ(readThermoFile(source, nasa.string(), FileForm::newForm),
            StatusCode::ok);
  std::vector<std::string> gases;
  for (const auto& [name, record] : source.species) {
    if (record.phase != 0 || record.ranges.empty()) continue;
    double low = record.ranges.front().tLow;
    double high = record.ranges.front().tHigh;
    for (const TemperatureRange& range : record.ranges) {
      low = std::min(low, range.tLow);
      high = std::max(high, range.tHigh);
    }
    if (low <= 200.0 && high >= 6000.0) gases.emplace_back(name);
  }
  ASSERT_GT(gases.size(), 1000u);

  TemporaryFolder folder;
  std::string list;
  for (const std::string& name : gases) list += name + "\n";
  writeFile(folder.path() / "gases.txt", list);
  const ProcessResult run = runConvert(
      folder.path(), {nasa.string(), "-new", "--to", "old", "--refit",
                      "--species-from", "gases.txt", "-o", "gases.dat"});
  EXPECT_EQ(run.exitCode, 0) << run.errors;
  const std::string count = std::to_string(gases.size());
  EXPECT_NE(run.errors.find("note: " + count + " species refitted, " + count +
                            " written: median max |dCp/R| "),
            std::string::npos);
  EXPECT_NE(run.errors.find(count + " species written, 0 left out, 0 repairs"),
            std::string::npos);

  const std::string written = readFile(folder.path() / "gases.dat");
  std::size_t commented = 0;
  for (const std::string& name : gases) {
    const std::size_t comment = written.find("\n! " + name + ": refit from ");
    ASSERT_NE(comment, std::string::npos) << name;
    const std::size_t record = written.find('\n', comment + 1) + 1;
    EXPECT_EQ(written.compare(record, name.size() + 1, name + " "), 0) << name;
    ++commented;
  }
  EXPECT_EQ(commented, gases.size());

  const ProcessResult report = runProcess(VARNEL_EXE, {"gases.dat"},
                                          folder.path());
  EXPECT_EQ(report.exitCode, 0);
  EXPECT_NE(report.output.find("\n" + count + " thermodata loaded from ["),
            std::string::npos)
      << report.output;
  std::istringstream rows(readFile(folder.path() / "gases.lst"));
  std::size_t lines = 0;
  for (std::string line; std::getline(rows, line);) ++lines;
  EXPECT_EQ(lines, 3 + gases.size());

  const ProcessResult check = runProcess(VARNEL_CHECK_EXE, {"gases.dat"},
                                         folder.path());
  EXPECT_EQ(check.output.find("discontinuity"), std::string::npos);
  EXPECT_EQ(check.output.find(" jumps at "), std::string::npos)
      << check.output;
  EXPECT_NE(check.output.find(count + " species, 0 errors"),
            std::string::npos)
      << check.output.substr(check.output.size() - 200);
}

}  // namespace
}  // namespace varnel::testing
