#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <charconv>
#include <chrono>
#include <csignal>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#ifndef _WIN32
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
extern char** environ;
#endif

#include "elements/element_table.h"
#include "process_runner.h"
#include "readers/thermo_reader.h"
#include "test_support.h"
#include "thermo/thermo_database.h"
#include "writers/conversion_rules.h"
#include "writers/record_comparison.h"

// Runs the built varnel-convert as a process in a temporary folder, and
// Varnel and varnel-check on what it wrote.

namespace varnel::testing {
namespace {

namespace fs = std::filesystem;

// The process runs with folder as its working directory, so the bare names in arguments, such as
// "in.dat", refer to files a test has written there.
ProcessResult runConvert(const fs::path& folder,
                         const std::vector<std::string>& arguments) {
  return runProcess(VARNEL_CONVERT_EXE, arguments, folder);
}

ThermoDatabase readThermo(const fs::path& path, FileForm form) {
  ThermoDatabase database;
  const StatusCode status = readThermoFile(database, path.string(), form);
  EXPECT_EQ(status, StatusCode::ok) << path;
  return database;
}

// Varnel's report of a file, made in a folder of its own: the exit status
// and the bytes of the .lst file.
std::pair<int, std::string> reportOf(const fs::path& file, bool newForm) {
  // The report is written into the working directory under the input's stem, "gri30-thermo30.lst"
  // for "gri30-thermo30.dat". A fresh folder for each call keeps the reports of an input and its
  // rewrite, which share that stem, apart. As the process runs elsewhere than the caller, file has
  // to be an absolute path.
  TemporaryFolder folder;
  std::vector<std::string> arguments = {file.string()};
  if (newForm) arguments.push_back("-new");
  const ProcessResult run = runProcess(VARNEL_EXE, arguments, folder.path());
  // The .lst file is read while the return value is built, before folder goes out of scope and
  // takes the report with it.
  return {run.exitCode, readFile(folder.path() / file.stem().concat(".lst"))};
}

// Equal counts together with every name of a found in b mean that b holds no extra species either,
// so one pass over a is enough. agreement sets how strict the comparison of two records is. The
// ASSERTs leave only this helper; the calling test carries on.
void expectSameRecords(const ThermoDatabase& a, const ThermoDatabase& b,
                       Agreement agreement) {
  ASSERT_EQ(a.speciesCount(), b.speciesCount());
  for (const auto& [name, record] : a.species) {
    const SpeciesRecord* other = b.species.lookup(name);
    ASSERT_NE(other, nullptr) << name;
    std::string difference;
    EXPECT_TRUE(recordsAgree(*other, record, agreement, &difference))
        << name << ": " << difference;
  }
}

// A file under the shared data folder and the form it must be read in. The form is stated here and
// passed on to the converter, the reader and Varnel alike.
struct SharedFile {
  const char* name;
  FileForm form;
};
constexpr SharedFile sharedFiles[] = {
    {"gri30-thermo30.dat", FileForm::oldForm},
    {"llnl-nc7h16-therm.dat", FileForm::oldForm},
    {"nasa-thermo.inp", FileForm::newForm},
};

// The old form gets no argument because it is what the converter assumes when none is given.
std::vector<std::string> formArguments(FileForm form) {
  return form == FileForm::newForm ? std::vector<std::string>{"-new"}
                                   : std::vector<std::string>{};
}

// Puts the command line together in the order input, form, target, output: a new-form file going
// to YAML becomes "input -new --to yaml -o output". The caller creates the folder that output lies
// in.
ProcessResult convert(const fs::path& folder, const fs::path& input,
                      FileForm form, const std::string& target,
                      const fs::path& output) {
  std::vector<std::string> arguments = {input.string()};
  for (const std::string& argument : formArguments(form)) {
    arguments.push_back(argument);
  }
  arguments.insert(arguments.end(), {"--to", target, "-o", output.string()});
  return runConvert(folder, arguments);
}

// Skipped when the shared data is absent, so a pass without it says nothing about real files.
TEST(ConvertEndToEnd, RealFilesRoundTrip) {
  const fs::path shared = sharedDir();
  if (shared.empty()) GTEST_SKIP() << "no shared data beside the project";
  for (const SharedFile& file : sharedFiles) {
    SCOPED_TRACE(file.name);
    TemporaryFolder folder;
    const fs::path input = shared / "data" / file.name;
    const bool newForm = file.form == FileForm::newForm;
    const std::string own = newForm ? "new" : "old";

    // The canonical rewrite: the same report, the same records bit for
    // bit, and a fixed point.
    fs::create_directory(folder.path() / "same");
    // The rewrite keeps the input's file name and only changes folder, so a difference between the
    // two reports cannot come from the name.
    const fs::path same = folder.path() / "same" / file.name;
    EXPECT_EQ(convert(folder.path(), input, file.form, own, same).exitCode, 0);
    EXPECT_EQ(reportOf(same, newForm), reportOf(input, newForm));
    // Staying within one form must lose nothing, hence the comparison of whole records. The step
    // to the other form further down is held only to Agreement::fit.
    expectSameRecords(readThermo(input, file.form), readThermo(same, file.form),
                      Agreement::wholeRecord);
    const fs::path again = folder.path() / "again";
    EXPECT_EQ(convert(folder.path(), same, file.form, own, again).exitCode, 0);
    // The input may differ from its rewrite in layout and repairs, so the bytes are compared one
    // step later: converting the converted file must reproduce it exactly.
    EXPECT_EQ(readFile(again), readFile(same));

    // Only old-form files go on to the cross-form check; for a new-form file the steps above are
    // the whole test.
    if (newForm) continue;
    // Old form to new, read with -new: the same report and fits.
    fs::create_directory(folder.path() / "new");
    const fs::path asNew = folder.path() / "new" / file.name;
    EXPECT_EQ(convert(folder.path(), input, file.form, "new", asNew).exitCode,
              0);
    EXPECT_EQ(reportOf(asNew, true), reportOf(input, false));
    expectSameRecords(readThermo(input, file.form),
                      readThermo(asNew, FileForm::newForm), Agreement::fit);
    // This overwrites the file again from the first half. The input is now the new-form result, so
    // it is read with -new, and the fixed point is checked for that form too.
    EXPECT_EQ(
        convert(folder.path(), asNew, FileForm::newForm, "new", again).exitCode,
        0);
    EXPECT_EQ(readFile(again), readFile(asNew));
  }
}

// The doubles of a line of numbers as repr writes them.
std::vector<double> numbersOf(std::string_view text) {
  // Numbers are separated by single blanks: "1.0 2.5" yields "1.0", drops four characters, then
  // yields "2.5" and stops as no blank follows. Empty text gives an empty vector.
  std::vector<double> numbers;
  while (!text.empty()) {
    const std::size_t end = text.find(' ');
    const std::string_view number = text.substr(0, end);
    double value = 0.0;
    const auto parsed =
        std::from_chars(number.data(), number.data() + number.size(), value);
    // from_chars stops at the first character it cannot use, so an end pointer short of the
    // field's end reveals trailing text that would otherwise be ignored.
    EXPECT_EQ(parsed.ptr, number.data() + number.size()) << number;
    numbers.push_back(value);
    if (end == std::string_view::npos) break;
    text.remove_prefix(end + 1);
  }
  return numbers;
}

// Built on getline, which drops an empty last part but keeps empty ones in between: "a\n" gives
// one line, not two, while "a\t\tb" gives three fields. An empty field in the dump thus leaves the
// later ones at their index.
std::vector<std::string> split(const std::string& line, char separator) {
  std::vector<std::string> parts;
  std::istringstream stream(line);
  for (std::string part; std::getline(stream, part, separator);) {
    parts.push_back(part);
  }
  return parts;
}

// Comparing bit patterns is stricter than ==: 0.0 and -0.0 differ here, and a NaN matches one with
// the same bits. The size check comes first because the loop indexes both vectors.
void expectSameBits(const std::vector<double>& read,
                    const std::vector<double>& held, const std::string& name) {
  ASSERT_EQ(read.size(), held.size()) << name;
  for (std::size_t i = 0; i < read.size(); ++i) {
    EXPECT_EQ(std::bit_cast<std::uint64_t>(read[i]),
              std::bit_cast<std::uint64_t>(held[i]))
        << name << " number " << i << ": " << read[i] << " " << held[i];
  }
}

// Each dump line is expected to hold tab-separated name, composition, model and temperature
// bounds, then one field of numbers per temperature range. A species with two ranges therefore has
// six fields.
TEST(ConvertEndToEnd, YamlReadsBackInPython) {
  const std::string python = VARNEL_PYTHON3;
  if (python.empty()) GTEST_SKIP() << "no python3 with its yaml module here";
  const fs::path shared = sharedDir();
  if (shared.empty()) GTEST_SKIP() << "no shared data beside the project";
  for (const SharedFile& file : sharedFiles) {
    SCOPED_TRACE(file.name);
    TemporaryFolder folder;
    const fs::path input = shared / "data" / file.name;
    const fs::path yaml = folder.path() / "out.yaml";
    EXPECT_EQ(convert(folder.path(), input, file.form, "yaml", yaml).exitCode,
              0);
    const ProcessResult dump =
        runProcess(python, {VARNEL_YAML_DUMP, yaml.string()}, folder.path());
    ASSERT_EQ(dump.exitCode, 0) << dump.errors;

    const ThermoDatabase database = readThermo(input, file.form);
    std::size_t species = 0;
    for (const std::string& line : split(dump.output, '\n')) {
      const std::vector<std::string> fields = split(line, '\t');
      ASSERT_GE(fields.size(), 4u) << line;
      const SpeciesRecord* record = database.species.lookup(fields[0]);
      ASSERT_NE(record, nullptr) << line;
      ++species;
      SpeciesRecord converted;
      std::array<bool, derivedValueCount> derived{};
      // The expected numbers come from running the same conversion in this process, not from the
      // raw record, so what is tested is that writing them as YAML and reading them in Python
      // keeps each double's bits. A true result would mean there is nothing valid to compare with.
      ASSERT_FALSE(convertSpecies(*record, file.form, TargetForm::yaml,
                                  converted, derived));
      std::string composition;
      for (const auto& [atomicNumber, count] : record->composition) {
        if (!composition.empty()) composition += ' ';
        composition +=
            elementTable.symbolOf(atomicNumber) + ":" + std::to_string(count);
      }
      EXPECT_EQ(fields[1], composition) << line;
      EXPECT_EQ(fields[2], file.form == FileForm::oldForm ? "NASA7" : "NASA9");
      // Ranges share their inner limits, so n ranges give n + 1 bounds: the first tLow, then each
      // tHigh.
      std::vector<double> bounds = {converted.ranges.front().tLow};
      for (const TemperatureRange& range : converted.ranges) {
        bounds.push_back(range.tHigh);
      }
      expectSameBits(numbersOf(fields[3]), bounds, fields[0]);
      ASSERT_EQ(fields.size(), 4 + converted.ranges.size()) << line;
      for (std::size_t i = 0; i < converted.ranges.size(); ++i) {
        const TemperatureRange& range = converted.ranges[i];
        // Only the first termCount coefficients belong to the fit; the two integration constants
        // follow them in the same row, enthalpy before entropy.
        std::vector<double> row(range.coefficients.begin(),
                                range.coefficients.begin() + range.termCount);
        row.push_back(range.enthalpyConstant);
        row.push_back(range.entropyConstant);
        expectSameBits(numbersOf(fields[4 + i]), row, fields[0]);
      }
    }
    // The lookup in the loop catches a species the input lacks; this count catches one that the
    // YAML leaves out.
    EXPECT_EQ(species, database.speciesCount());
  }
}

// A file with what the readers repair, each reading certain: a Fortran
// exponent and a short line that misses a field whole (line 4), a tab that
// moves only the line number (line 6), a line without its column-80
// number (line 7), a record without a name (line 11) and a duplicate
// (line 15).
// clang-format off
const std::string repairable =
    "THERMO\n"
    "   300.000  1000.000  5000.000\n"
    "N2                TEST  N   2               G   200.000  6000.000 1000.00      1\n"
    " 1.00000000E+00    0.000000+00 0.00000000E+00 0.00000000E+00\n"
    " 0.00000000E+00-5.00000000E+00 1.00000000E+00 0.00000000E+00 0.00000000E+00    3\n"
    " 0.00000000E+00 0.00000000E+00 0.00000000E+00-5.00000000E+00\t                   4\n"
    "AR                TEST  AR  1               G   200.000  6000.000 1000.00       \n"
    " 2.50000000E+00 0.00000000E+00 0.00000000E+00 0.00000000E+00 0.00000000E+00    2\n"
    "-7.45375000E+02 4.36600000E+00 2.50000000E+00 0.00000000E+00 0.00000000E+00    3\n"
    " 0.00000000E+00 0.00000000E+00-7.45375000E+02 4.36600000E+00                   4\n"
    "                  TEST  N   2               G   200.000  6000.000 1000.00      1\n"
    " 1.00000000E+00 0.00000000E+00 0.00000000E+00 0.00000000E+00 0.00000000E+00    2\n"
    " 0.00000000E+00-5.00000000E+00 1.00000000E+00 0.00000000E+00 0.00000000E+00    3\n"
    " 0.00000000E+00 0.00000000E+00 0.00000000E+00-5.00000000E+00                   4\n"
    "N2                TEST  N   2               G   200.000  6000.000 1000.00      1\n"
    " 2.00000000E+00 0.00000000E+00 0.00000000E+00 0.00000000E+00 0.00000000E+00    2\n"
    " 0.00000000E+00-5.00000000E+00 2.00000000E+00 0.00000000E+00 0.00000000E+00    3\n"
    " 0.00000000E+00 0.00000000E+00 0.00000000E+00-5.00000000E+00                   4\n"
    "END\n";
// clang-format on

// clang-format off
const std::string repaired =
    "THERMO ALL\n"
    "   300.000  1000.000  5000.000\n"
    "N2                TEST  N   2               G   200.000  6000.0001000.000      1\n"
    " 1.00000000E+00 0.00000000E+00 0.00000000E+00 0.00000000E+00 0.00000000E+00    2\n"
    " 0.00000000E+00-5.00000000E+00 1.00000000E+00 0.00000000E+00 0.00000000E+00    3\n"
    " 0.00000000E+00 0.00000000E+00 0.00000000E+00-5.00000000E+00                   4\n"
    "AR                TEST  AR  1               G   200.000  6000.0001000.000      1\n"
    " 2.50000000E+00 0.00000000E+00 0.00000000E+00 0.00000000E+00 0.00000000E+00    2\n"
    "-7.45375000E+02 4.36600000E+00 2.50000000E+00 0.00000000E+00 0.00000000E+00    3\n"
    " 0.00000000E+00 0.00000000E+00-7.45375000E+02 4.36600000E+00                   4\n"
    "END\n";
// clang-format on

TEST(ConvertEndToEnd, CanonicalRewriteListsEachRepair) {
  TemporaryFolder folder;
  writeFile(folder.path() / "in.dat", repairable);
  const ProcessResult run =
      runConvert(folder.path(), {"in.dat", "--to", "old", "-o", "out.dat"});
  EXPECT_EQ(run.exitCode, 0);
  EXPECT_EQ(run.output, "");
  EXPECT_EQ(
      run.errors,
      platformText(
          "in.dat:4:28: warning: a2 of the upper interval \"0.000000+00\" has "
          "an "
          "exponent without a letter: read as 0 (repaired: repaired-number) "
          "[N2]\n"
          "in.dat:4:61: warning: the line ends after column 60, inside or "
          "before "
          "upper a5: the missing part reads as blank (repaired: short-line) "
          "[N2]\n"
          "in.dat:6:61: warning: a tab in column 61 is dropped as the line is "
          "read: "
          "everything after it is read one column further left (repaired: tab) "
          "[N2]\n"
          "in.dat:11: warning: the record's name (column 1 on) is blank: "
          "Varnel "
          "skips the record (repaired: empty-name)\n"
          "in.dat:15: warning: a record of N2 at line 3 comes first: Varnel "
          "keeps "
          "that one and drops this (repaired: duplicate) [N2]\n"
          "in.dat: note: 1 duplicate records dropped: the first record of a "
          "name "
          "is kept\n"
          "2 species written, 0 left out, 5 repairs\n"));
  EXPECT_EQ(readFile(folder.path() / "out.dat"), repaired);

  // What was written needs no repair: the checker finds nothing but notes.
  const ProcessResult check =
      runProcess(VARNEL_CHECK_EXE, {"--no-notes", "out.dat"}, folder.path());
  EXPECT_EQ(check.output, platformText("2 species, 0 errors, 0 warnings\n"));
}

// P2B holds a second, distinct fit in an upper half of no width; H2O(L)
// is a fit of one range, its upper half of zeros.
// clang-format off
const std::string oneRangeOrTwo =
    "THERMO\n"
    "   300.000  1000.000  5000.000\n"
    "P2B               TEST  P   2               G   200.000  5000.000 5000.00      1\n"
    " 2.00000000E+00 0.00000000E+00 0.00000000E+00 0.00000000E+00 0.00000000E+00    2\n"
    " 0.00000000E+00-5.00000000E+00 1.00000000E+00 0.00000000E+00 0.00000000E+00    3\n"
    " 0.00000000E+00 0.00000000E+00 0.00000000E+00-5.00000000E+00                   4\n"
    "H2O(L)            TEST  H   2O   1          L   273.150   600.000 600.000      1\n"
    " 0.00000000E+00 0.00000000E+00 0.00000000E+00 0.00000000E+00 0.00000000E+00    2\n"
    " 0.00000000E+00 0.00000000E+00 9.00000000E+00 0.00000000E+00 0.00000000E+00    3\n"
    " 0.00000000E+00 0.00000000E+00-3.50000000E+04-4.00000000E+01                   4\n"
    "END\n";
// clang-format on

TEST(ConvertEndToEnd, ARangeTheCheckerCallsBadIsLeftOutAndOneRangeIsOne) {
  TemporaryFolder folder;
  writeFile(folder.path() / "in.dat", oneRangeOrTwo);
  const ProcessResult run =
      runConvert(folder.path(), {"in.dat", "--to", "yaml", "-o", "out.yaml"});
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_EQ(run.errors,
            platformText(
                "in.dat:3: warning: left out: range 2 runs from 5000 to 5000 "
                "K: its low bound is not below its high bound, and it holds a "
                "second, distinct fit (the other half of a fit of one range "
                "holds zeros or the same fit) (bad-range) [P2B]\n"
                "1 species written, 1 left out, 0 repairs\n"));
  EXPECT_EQ(readFile(folder.path() / "out.yaml"),
            "species:\n"
            "- name: H2O(L)\n"
            "  composition: {H: 2, O: 1}\n"
            "  thermo:\n"
            "    model: NASA7\n"
            "    temperature-ranges: [273.15, 600.0]\n"
            "    data:\n"
            "      - [9.0, 0.0, 0.0, 0.0, 0.0, -35000.0, -40.0]\n"
            "    note: TEST\n");

  // The canonical rewrite keeps H2O(L) as it stands.
  const ProcessResult same =
      runConvert(folder.path(), {"in.dat", "--to", "old", "-o", "-"});
  EXPECT_EQ(same.exitCode, 1);
  EXPECT_EQ(same.output,
            "THERMO ALL\n"
            "   300.000  1000.000  5000.000\n"
            "H2O(L)            TEST  H   2O   1          L   273.150   "
            "600.000 600.000      1\n" +
                oneRangeOrTwo.substr(oneRangeOrTwo.find(" 0.0000", 400)));

  const ProcessResult check =
      runProcess(VARNEL_CHECK_EXE, {"--no-notes", "in.dat"}, folder.path());
  EXPECT_EQ(check.exitCode, 1);
  EXPECT_EQ(check.output,
            platformText(
                "in.dat:3: error: range 2 runs from 5000 to 5000 K: its low "
                "bound is not below its high bound, and it holds a second, "
                "distinct fit (the other half of a fit of one range holds "
                "zeros or the same fit) [P2B]\n"
                "in.dat:7: warning: no range covers 800 to 1500 K (ranges "
                "273.15-600 K, 600-600 K): the report shows n.a. there "
                "[H2O(L)]\n"
                "2 species, 1 errors, 1 warnings\n"));
}

// text with every from replaced by to.
std::string replaced(std::string text, const std::string& from,
                     const std::string& to) {
  for (std::size_t at = text.find(from); at != std::string::npos;
       at = text.find(from, at + to.size())) {
    text.replace(at, from.size(), to);
  }
  return text;
}

// Columns 66-73 hold each formula's molecular weight: AL(cr) a fit of one
// range up to 933.61 K, CO one of two ranges of the same polynomial.
// clang-format off
const std::string weightsAsCommon =
    "THERMO\n"
    "   200.000  1000.000  6000.000\n"
    "AL(cr)            TEST  AL  1               S   200.000   933.61026.9815      1\n"
    " 2.50000000E+00 1.00000000E-03 0.00000000E+00 0.00000000E+00 0.00000000E+00    2\n"
    "-1.00000000E+03 5.00000000E+00 2.50000000E+00 1.00000000E-03 0.00000000E+00    3\n"
    " 0.00000000E+00 0.00000000E+00-1.00000000E+03 5.00000000E+00                   4\n"
    "CO                TEST  C   1O   1          G   200.000  6000.00028.0100      1\n"
    " 2.50000000E+00 1.00000000E-03 0.00000000E+00 0.00000000E+00 0.00000000E+00    2\n"
    "-1.00000000E+03 5.00000000E+00 2.50000000E+00 1.00000000E-03 0.00000000E+00    3\n"
    " 0.00000000E+00 0.00000000E+00-1.00000000E+03 5.00000000E+00                   4\n"
    "END\n";
// clang-format on

TEST(ConvertEndToEnd, ACommonTemperatureForEveryRecord) {
  TemporaryFolder folder;
  writeFile(folder.path() / "in.dat", weightsAsCommon);
  const std::string weightTail =
      " g/mol: the file holds weights there; read it with "
      "--common-temperature K, such as the file's default common bound";
  const ProcessResult check =
      runProcess(VARNEL_CHECK_EXE, {"--no-notes", "in.dat"}, folder.path());
  EXPECT_EQ(check.exitCode, 1);
  EXPECT_EQ(check.output,
            platformText(
                "in.dat:3: error: the common temperature 26.9815 K (columns "
                "66-73) is below the low bound 200 K and is the formula's "
                "molecular weight, 26.9815" +
                weightTail +
                " [AL(cr)]\n"
                "in.dat:3: warning: no range covers 1000 to 1500 K (ranges "
                "200-26.9815 K, 26.9815-933.61 K): the report shows n.a. "
                "there [AL(cr)]\n"
                "in.dat:7: error: the common temperature 28.01 K (columns "
                "66-73) is below the low bound 200 K and is the formula's "
                "molecular weight, 28.01" +
                weightTail +
                " [CO]\n"
                "2 species, 2 errors, 1 warnings\n"));
  const ProcessResult left =
      runConvert(folder.path(), {"in.dat", "--to", "yaml", "-o", "-"});
  EXPECT_EQ(left.exitCode, 1);
  EXPECT_EQ(left.output, "species: []\n");
  EXPECT_EQ(left.errors,
            platformText(
                "in.dat:3: warning: left out: the common temperature 26.9815 "
                "K (columns 66-73) is below the low bound 200 K and is the "
                "formula's molecular weight, 26.9815" +
                weightTail +
                " (weight-as-common-temperature) [AL(cr)]\n"
                "in.dat:7: warning: left out: the common temperature 28.01 K "
                "(columns 66-73) is below the low bound 200 K and is the "
                "formula's molecular weight, 28.01" +
                weightTail +
                " (weight-as-common-temperature) [CO]\n"
                "0 species written, 2 left out, 0 repairs\n"));

  // Read with 1000 K: AL(cr), whose bounds do not hold it, is one range.
  const ProcessResult checked = runProcess(
      VARNEL_CHECK_EXE, {"--no-notes", "--common-temperature", "1000", "in.dat"},
      folder.path());
  EXPECT_EQ(checked.exitCode, 0);
  EXPECT_EQ(checked.output,
            platformText("in.dat:3: warning: no range covers 1000 to 1500 K "
                         "(ranges 200-933.61 K, 933.61-933.61 K): the report "
                         "shows n.a. there [AL(cr)]\n"
                         "2 species, 0 errors, 1 warnings\n"));
  const ProcessResult yaml =
      runConvert(folder.path(), {"in.dat", "--common-temperature", "1000",
                                 "--to", "yaml", "-o", "-"});
  EXPECT_EQ(yaml.exitCode, 0);
  EXPECT_EQ(yaml.errors,
            platformText("2 species written, 0 left out, 0 repairs\n"));
  const std::string row = "[2.5, 0.001, 0.0, 0.0, 0.0, -1000.0, 5.0]\n";
  EXPECT_EQ(yaml.output,
            "species:\n"
            "- name: AL(cr)\n"
            "  composition: {Al: 1}\n"
            "  thermo:\n"
            "    model: NASA7\n"
            "    temperature-ranges: [200.0, 933.61]\n"
            "    data:\n"
            "      - " + row +
                "    note: TEST\n"
                "- name: CO\n"
                "  composition: {C: 1, O: 1}\n"
                "  thermo:\n"
                "    model: NASA7\n"
                "    temperature-ranges: [200.0, 1000.0, 6000.0]\n"
                "    data:\n"
                "      - " + row + "      - " + row +
                "    note: TEST\n");
  // The old form holds the common temperature read, in its columns.
  const ProcessResult old =
      runConvert(folder.path(), {"in.dat", "--common-temperature", "1000",
                                 "--to", "old", "-o", "out.dat"});
  EXPECT_EQ(old.exitCode, 0);
  const std::string written = readFile(folder.path() / "out.dat");
  EXPECT_NE(written.find("S   200.000   933.610 933.610      1\n"),
            std::string::npos)
      << written;
  EXPECT_NE(written.find("G   200.000  6000.0001000.000      1\n"),
            std::string::npos)
      << written;

  // Columns the option leaves unread decide nothing: a weight split by a
  // blank there, a guess where they are read, is no reason to leave CO
  // out, nor a repair.
  writeFile(folder.path() / "split.dat",
            replaced(weightsAsCommon, "28.0100", "28 .010"));
  const ProcessResult split =
      runConvert(folder.path(), {"split.dat", "--common-temperature", "1000",
                                 "--to", "yaml", "-o", "-"});
  EXPECT_EQ(split.exitCode, 0);
  EXPECT_EQ(split.errors,
            platformText("2 species written, 0 left out, 0 repairs\n"));
  EXPECT_EQ(split.output, yaml.output);

  // The new form has no common temperature, and one the columns cannot
  // hold is refused.
  struct Refused {
    std::vector<std::string> arguments;
    std::string message;
  };
  const Refused refused[] = {
      {{"in.dat", "-new", "--common-temperature", "1000"},
       "--common-temperature reads the old form: the new form's intervals "
       "carry their own bounds"},
      {{"in.dat", "--common-temperature", "1000.0001"},
       "--common-temperature: a temperature in K above 0 and below 10000 "
       "with at most three decimals"},
      {{"in.dat", "--common-temperature", "-5"},
       "--common-temperature: a temperature in K above 0 and below 10000 "
       "with at most three decimals"},
  };
  for (const Refused& r : refused) {
    const ProcessResult checkRun =
        runProcess(VARNEL_CHECK_EXE, r.arguments, folder.path());
    EXPECT_EQ(checkRun.exitCode, 2) << r.message;
    EXPECT_EQ(checkRun.errors,
              platformText("varnel-check: " + r.message +
                           "\nRun with --help for more information.\n"));
    std::vector<std::string> arguments = r.arguments;
    arguments.insert(arguments.end(), {"--to", "yaml", "-o", "-"});
    const ProcessResult convertRun = runConvert(folder.path(), arguments);
    EXPECT_EQ(convertRun.exitCode, 2) << r.message;
    EXPECT_EQ(convertRun.errors,
              platformText("varnel-convert: " + r.message +
                           "\nRun with --help for more information.\n"));
    EXPECT_EQ(convertRun.output, "");
  }
  for (const char* program : {VARNEL_CHECK_EXE, VARNEL_CONVERT_EXE}) {
    const ProcessResult help = runProcess(program, {"--help"}, folder.path());
    EXPECT_NE(help.output.find("--common-temperature"), std::string::npos)
        << program;
  }
}

// A file whose damage Varnel reads by a guess: H2's last line cut inside
// lower a6 (line 10), a tab in O2's second line where its sign blank was,
// which moves every number there one column left (line 12), and a blank
// inside N2's lower a1 (line 17); then a copy of AR (line 19).
// clang-format off
const std::string arRecord =
    "AR                TEST  AR  1               G   200.000  6000.000 1000.00      1\n"
    " 2.50000000E+00 0.00000000E+00 0.00000000E+00 0.00000000E+00 0.00000000E+00    2\n"
    "-7.45375000E+02 4.36600000E+00 2.50000000E+00 0.00000000E+00 0.00000000E+00    3\n"
    " 0.00000000E+00 0.00000000E+00-7.45375000E+02 4.36600000E+00                   4\n";
const std::string guessedRecords =
    "H2                TEST  H   2               G   200.000  6000.000 1000.00      1\n"
    " 3.00000000E+00 0.00000000E+00 0.00000000E+00 0.00000000E+00 0.00000000E+00    2\n"
    "-1.00000000E+03-2.00000000E+00 3.00000000E+00 0.00000000E+00 0.00000000E+00    3\n"
    " 0.00000000E+00 0.00000000E+00-7.45300\n"
    "O2                TEST  O   2               G   200.000  6000.000 1000.00      1\n"
    "\t3.50000000E+00-1.00000000E-03 2.00000000E-06-1.00000000E-09 0.00000000E+00    2\n"
    "-1.00000000E+03 5.00000000E+00 3.50000000E+00 0.00000000E+00 0.00000000E+00    3\n"
    " 0.00000000E+00 0.00000000E+00-1.00000000E+03 5.00000000E+00                   4\n"
    "N2                TEST  N   2               G   200.000  6000.000 1000.00      1\n"
    " 3.50000000E+00 0.00000000E+00 0.00000000E+00 0.00000000E+00 0.00000000E+00    2\n"
    "-9.00000000E+02 5.00000000E+00 0.02547 63E+06 0.00000000E+00 0.00000000E+00    3\n"
    " 0.00000000E+00 0.00000000E+00-9.00000000E+02 5.00000000E+00                   4\n";
// clang-format on
const std::string guessed = "THERMO\n   300.000  1000.000  5000.000\n" +
                            arRecord + guessedRecords + arRecord + "END\n";

// The errors on the guesses, each with its end, left out or kept.
std::string guessLines(const std::string& end) {
  return "in.dat:10:39: error: the line ends after column 38, inside or "
         "before lower a6, lower a7: the missing part reads as blank; lower "
         "a6, cut after \"-7.45300\", is a guess" + end + " (short-line) [H2]\n"
         "in.dat:12:15: error: a1 of the upper interval \"3.50000000E+00-\" "
         "is read as 3.5: \"-\" is not read; its value is a guess" + end +
         " (unreadable-number) [O2]\n"
         "in.dat:12:45: error: a3 of the upper interval \"2.00000000E-06-\" "
         "is read as 2e-06: \"-\" is not read; its value is a guess" + end +
         " (unreadable-number) [O2]\n"
         "in.dat:12:1: error: a tab in column 1 is dropped as the line is "
         "read: everything after it is read one column further left; upper "
         "a1 and the fields after it are a guess" + end + " (tab) [O2]\n"
         "in.dat:17:39: error: a1 of the lower interval \"0.02547 63E+06\" "
         "has blanks inside: read as \"0.02547063E+06\", 25470.6; its value "
         "is a guess" + end + " (repaired-number) [N2]\n";
}

TEST(ConvertEndToEnd, AGuessedReadingLeavesItsSpeciesOut) {
  TemporaryFolder folder;
  writeFile(folder.path() / "in.dat", guessed);
  const std::string leftOut = ", so the species is left out";
  const std::string duplicates =
      "in.dat: note: 1 duplicate records dropped: the first record of a name "
      "is kept\n";
  const ProcessResult run =
      runConvert(folder.path(), {"in.dat", "--to", "old", "-o", "out.dat"});
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_EQ(run.errors,
            platformText(guessLines(leftOut) +
                         "in.dat:19: note: a record of AR at line 3 comes "
                         "first with the same fit: Varnel drops this copy "
                         "(duplicate-identical) [AR]\n" +
                         duplicates +
                         "1 species written, 3 left out, 0 repairs\n"));
  const std::string arWritten =
      replaced(arRecord, "6000.000 1000.00", "6000.0001000.000");
  EXPECT_EQ(readFile(folder.path() / "out.dat"),
            "THERMO ALL\n   300.000  1000.000  5000.000\n" + arWritten +
                "END\n");

  // The other conversions write the same guesses as the canonical rewrite
  // would: they leave the same species out.
  const ProcessResult yaml =
      runConvert(folder.path(), {"in.dat", "--to", "yaml", "-o", "out.yaml"});
  EXPECT_EQ(yaml.exitCode, 1);
  EXPECT_EQ(yaml.errors,
            platformText(guessLines(leftOut) + duplicates +
                         "1 species written, 3 left out, 0 repairs\n"));
  const ProcessResult toNew = runConvert(
      folder.path(), {"in.dat", "--to", "new", "-o", "out.inp", "-j", "2"});
  EXPECT_EQ(toNew.exitCode, 1);
  EXPECT_EQ(toNew.errors.substr(0, toNew.errors.find("in.dat: note")),
            platformText(guessLines(leftOut)));
  EXPECT_NE(toNew.errors.find(
                platformText("1 species written, 3 left out, 0 repairs\n")),
            std::string::npos);
  // A species not asked for is not looked at.
  const ProcessResult listed = runConvert(
      folder.path(), {"in.dat", "--to", "old", "--species", "AR", "-o", "-"});
  EXPECT_EQ(listed.exitCode, 0);
  EXPECT_EQ(listed.output, "THERMO ALL\n   300.000  1000.000  5000.000\n" +
                               arWritten + "END\n");

  // --as-varnel-reads writes them as Varnel reads them, and lists each
  // field as a repair.
  const ProcessResult kept =
      runConvert(folder.path(), {"in.dat", "--to", "old", "--as-varnel-reads",
                                 "-o", "kept.dat"});
  EXPECT_EQ(kept.exitCode, 0);
  EXPECT_EQ(kept.errors,
            platformText(
                replaced(guessLines(", kept as Varnel reads it"), ": error: ",
                         ": warning: ") +
                "in.dat:19: note: a record of AR at line 3 comes first with "
                "the same fit: Varnel drops this copy (duplicate-identical) "
                "[AR]\n" +
                duplicates + "4 species written, 0 left out, 5 repairs\n"));
  const std::string written = readFile(folder.path() / "kept.dat");
  EXPECT_NE(written.find(" 0.00000000E+00 0.00000000E+00-7.45300000E+00 "
                         "0.00000000E+00                   4\n"),
            std::string::npos);
  EXPECT_NE(written.find(" 3.50000000E+00 1.00000000E-03 2.00000000E-06 "
                         "1.00000000E-09 0.00000000E+00    2\n"),
            std::string::npos);
  EXPECT_NE(written.find(" 2.54706300E+04"), std::string::npos);
}

// A guess on the line of default bounds ("1000 0.0", read as 1000): a
// species that takes that bound is left out, one with bounds of its own is
// written.
TEST(ConvertEndToEnd, AGuessedDefaultBoundLeavesOutTheSpeciesThatTakeIt) {
  TemporaryFolder folder;
  std::string takes = replaced(arRecord, "AR ", "N2 ");
  takes.replace(takes.find(" 1000.00 "), 8, std::string(8, ' '));
  writeFile(folder.path() / "in.dat",
            "THERMO\n   300.000  1000 0.0  5000.000\n" + arRecord + takes +
                "END\n");
  for (const std::string target : {"old", "yaml"}) {
    SCOPED_TRACE(target);
    const ProcessResult run = runConvert(
        folder.path(), {"in.dat", "--to", target, "-o", "out." + target});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.errors,
              platformText(
                  "in.dat:2:18: warning: default bound 2 \"1000 0.0\" is read "
                  "as 1000: \"0.0\" is not read; its value is a guess, so a "
                  "species that takes it is left out (unreadable-number)\n"
                  "in.dat:7:66: error: the common bound takes default bound 2 "
                  "of line 2; that bound is a guess, so the species is left "
                  "out (unreadable-number) [N2]\n"
                  "1 species written, 1 left out, 0 repairs\n"));
  }
  const ProcessResult kept = runConvert(
      folder.path(),
      {"in.dat", "--to", "old", "--as-varnel-reads", "-o", "out.dat"});
  EXPECT_EQ(kept.exitCode, 0);
  EXPECT_NE(kept.errors.find(
                platformText("2 species written, 0 left out, 2 repairs\n")),
            std::string::npos)
      << kept.errors;
}

// The new form's numbers that only the writer takes from the file: the
// heat of formation (Ar, line 4) and H(298.15)-H(0) (Ne, line 10) cut by
// their line's end, which leaves Kr alone written.
TEST(ConvertEndToEnd, ANewFormNumberCutByItsLineIsAGuess) {
  // clang-format off
  const std::string interval =
      "    200.000   1000.0007 -2.0 -1.0  0.0  1.0  2.0  3.0  4.0  0.0         6197.428\n"
      " 0.000000000D+00 0.000000000D+00 2.500000000D+00 0.000000000D+00 0.000000000D+00\n"
      " 0.000000000D+00 0.000000000D+00                -7.453750000D+02 4.379674910D+00\n";
  const std::string data =
      " 1 g 5/97 AR  1.00    0.00    0.00    0.00    0.00 0   39.9480000      -1234.500\n";
  // clang-format on
  const std::string text =
      "thermo\n    200.00   1000.00   6000.00  20000.0\n"
      "Ar             argon\n" + data.substr(0, 76) + "\n" + interval +
      "Ne             neon\n" + data + interval.substr(0, 76) + "\n" +
      interval.substr(interval.find('\n') + 1) +
      "Kr             krypton\n" + data + interval + "END\n";
  TemporaryFolder folder;
  writeFile(folder.path() / "in.inp", text);
  const ProcessResult run = runConvert(
      folder.path(), {"in.inp", "-new", "--to", "new", "-o", "out.inp"});
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_EQ(run.errors,
            platformText(
                "in.inp:4:77: error: the line ends after column 76, inside "
                "heat of formation: the missing part reads as blank; heat of "
                "formation, cut after \"-1234\", is a guess, so the species "
                "is left out (short-line) [Ar]\n"
                "in.inp:10:77: error: the line ends after column 76, inside "
                "H(298.15)-H(0) of interval 1: the missing part reads as "
                "blank; H(298.15)-H(0) of interval 1, cut after \"6197\", is "
                "a guess, so the species is left out (short-line) [Ne]\n"
                "1 species written, 2 left out, 0 repairs\n"));
  const std::string written = readFile(folder.path() / "out.inp");
  EXPECT_EQ(written.find("Ar "), std::string::npos);
  EXPECT_EQ(written.find("Ne "), std::string::npos);
  EXPECT_NE(written.find("Kr "), std::string::npos);
}

// The element N is not a species of the thermo file, so reading names from the ELEMENTS block too
// would add a second warning. The block also covers several names on a line, a trailing comment,
// and XX, which the thermo file lacks.
const std::string mechanism =
    "ELEMENTS\n"
    "N AR\n"
    "END\n"
    "SPECIES\n"
    "AR   N2 ! the inert ones\n"
    "XX\n"
    "END\n"
    "REACTIONS\n"
    "END\n";

TEST(ConvertEndToEnd, SpeciesFromAMechanismInItsOrder) {
  TemporaryFolder folder;
  writeFile(folder.path() / "in.dat", repaired);
  writeFile(folder.path() / "chem.inp", mechanism);
  const ProcessResult run = runConvert(
      folder.path(),
      {"in.dat", "--to", "old", "--species-from", "chem.inp", "-o", "out.dat"});
  // One missing species gives status 1, but the two that were found are still written, unlike the
  // failures with status 2 that write nothing.
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_EQ(run.errors,
            platformText("in.dat: warning: species XX was asked for and is "
                         "not in the file\n"
                         "2 species written, 0 left out, 0 repairs\n"));
  const std::string written = readFile(folder.path() / "out.dat");
  // The input has N2 first, so AR ahead of it shows that the order came from the mechanism.
  EXPECT_LT(written.find("AR  "), written.find("N2  "));

  // A plain list, and --sort.
  writeFile(folder.path() / "list.txt", "N2\nAR\n");
  // The list asks for N2 before AR, and --sort turns that round. The result must equal the
  // mechanism's output byte for byte, this time on standard output through "-o -".
  const ProcessResult sorted =
      runConvert(folder.path(), {"in.dat", "--to", "old", "--species-from",
                                 "list.txt", "--sort", "-o", "-"});
  EXPECT_EQ(sorted.exitCode, 0);
  EXPECT_EQ(sorted.output, written);
  const ProcessResult listed = runConvert(
      folder.path(), {"in.dat", "--to", "old", "--species", "N2", "-o", "-"});
  EXPECT_EQ(listed.output, repaired.substr(0, repaired.find("AR  ")) + "END\n");
}

TEST(ConvertEndToEnd, NothingIsWrittenOnFailure) {
  TemporaryFolder folder;
  writeFile(folder.path() / "in.dat", repaired);
  writeFile(folder.path() / "cut.dat",
            repaired.substr(0, repaired.find(" 2.50000000E")));
  writeFile(folder.path() / "out.dat", "kept\n");
  struct Case {
    std::vector<std::string> arguments;
    std::string errors;
  };
  const Case cases[] = {
      {{"cut.dat", "--to", "new", "-o", "out.dat"},
       "cut.dat: error: the file ends inside a record (the record at line "
       "7)\n"},
      {{"missing.dat", "--to", "new", "-o", "out.dat"},
       "missing.dat: error: cannot open it\n"},
      {{"in.dat", "--to", "old", "-o", "in.dat"},
       "in.dat: error: the output is the input file\n"},
      {{"in.dat", "--to", "old", "-o", "./in.dat"},
       "./in.dat: error: the output is the input file\n"},
      {{"in.dat", "-new", "--form", "old", "--to", "old", "-o", "out.dat"},
       "--new excludes --form\nRun with --help for more information.\n"},
      {{"in.dat", "--to", "old", "-o", "out.dat", "-j", "0"},
       "varnel-convert: --jobs: 0 is not a whole number from 1 to 1024\n"
       "Run with --help for more information.\n"},
      {{"in.dat", "--to", "old", "-o", "out.dat", "--jobs", "1025"},
       "varnel-convert: --jobs: 1025 is not a whole number from 1 to 1024\n"
       "Run with --help for more information.\n"},
  };
  for (const Case& c : cases) {
    const ProcessResult run = runConvert(folder.path(), c.arguments);
    EXPECT_EQ(run.exitCode, 2) << c.errors;
    EXPECT_EQ(run.output, "");
    EXPECT_EQ(run.errors, platformText(c.errors));
    EXPECT_EQ(readFile(folder.path() / "out.dat"), "kept\n");
    EXPECT_EQ(readFile(folder.path() / "in.dat"), repaired);
  }
  std::size_t files = 0;
  for (const auto& entry : fs::directory_iterator(folder.path())) {
    static_cast<void>(entry);
    ++files;
  }
  EXPECT_EQ(files, 3u) << "a temporary file was left behind";
}

#ifndef _WIN32
// An output that is a device or a named pipe is written in place: renaming
// a finished file onto it would put a regular file where /dev/null stood.
TEST(ConvertEndToEnd, AnOutputThatIsNoRegularFileIsWrittenInPlace) {
  TemporaryFolder folder;
  writeFile(folder.path() / "in.dat", repaired);
  const ProcessResult toFile =
      runConvert(folder.path(), {"in.dat", "--to", "new", "-o", "out.inp"});
  ASSERT_EQ(toFile.exitCode, 0) << toFile.errors;

  const fs::path pipe = folder.path() / "pipe";
  ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
  // The read end is open before the conversion, so that its writer need
  // not wait, and the few kilobytes it writes wait in the pipe; had the
  // pipe been renamed over, nothing comes.
  const int readEnd = ::open(pipe.c_str(), O_RDONLY | O_NONBLOCK);
  ASSERT_GE(readEnd, 0);
  const ProcessResult toPipe =
      runConvert(folder.path(), {"in.dat", "--to", "new", "-o", "pipe"});
  std::string received;
  char buffer[4096];
  for (ssize_t got; (got = ::read(readEnd, buffer, sizeof buffer)) > 0;) {
    received.append(buffer, static_cast<std::size_t>(got));
  }
  ::close(readEnd);
  EXPECT_EQ(toPipe.exitCode, 0) << toPipe.errors;
  EXPECT_EQ(toPipe.errors, toFile.errors);
  EXPECT_EQ(received, readFile(folder.path() / "out.inp"));
  EXPECT_TRUE(fs::is_fifo(pipe));
}
#endif

#ifndef _WIN32
// A target that is a symbolic link is written through it: the file its
// chain of links ends at takes the output (made, for a dangling link), the
// links stay, and the file replaced keeps its mode and, where the test may
// give it one (as root), its owner. An output that leads to the input is
// still refused.
TEST(ConvertEndToEnd, AnOutputIsWrittenThroughItsLinksKeepingItsMode) {
  TemporaryFolder folder;
  const fs::path root = folder.path();
  writeFile(root / "in.dat", repaired);
  ASSERT_EQ(runConvert(root, {"in.dat", "--to", "new", "-o", "plain.inp"})
                .exitCode,
            0);
  const std::string converted = readFile(root / "plain.inp");
  fs::create_directories(root / "sub");
  fs::create_directories(root / "other");
  struct Case {
    const char* target;   // what -o names
    const char* written;  // where the output should land
    fs::perms mode;       // the mode written's file has before
  };
  const Case cases[] = {
      {"link", "sub/real.inp", fs::perms::owner_read | fs::perms::owner_write},
      {"chain", "sub/real.inp",
       fs::perms::owner_all | fs::perms::group_read},
      {"dangling", "other/made.inp", fs::perms::none},
      {"plain.inp", "plain.inp",
       fs::perms::owner_read | fs::perms::owner_write |
           fs::perms::group_write | fs::perms::set_gid},
  };
  // link -> sub/real.inp; chain -> other/hop -> (absolute) sub/real.inp;
  // dangling -> other/made.inp, which does not exist.
  fs::create_symlink("sub/real.inp", root / "link");
  fs::create_symlink(root / "sub" / "real.inp", root / "other" / "hop");
  fs::create_symlink("other/hop", root / "chain");
  fs::create_symlink("other/made.inp", root / "dangling");
  fs::create_symlink("in.dat", root / "to-input");
  const bool mayGiveAway = ::geteuid() == 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.target);
    const fs::path written = root / c.written;
    fs::remove(written);
    if (c.mode != fs::perms::none) {
      writeFile(written, "before\n");
      fs::permissions(written, c.mode);
      if (mayGiveAway) {
        ASSERT_EQ(::chown(written.c_str(), 4321, 4321), 0);
      }
    }
    const ProcessResult run =
        runConvert(root, {"in.dat", "--to", "new", "-o", c.target});
    EXPECT_EQ(run.exitCode, 0) << run.errors;
    EXPECT_EQ(readFile(written), converted);
    if (std::string(c.target) != c.written) {
      EXPECT_TRUE(fs::is_symlink(root / c.target));
    }
    struct stat status {};
    ASSERT_EQ(::stat(written.c_str(), &status), 0);
    if (c.mode != fs::perms::none) {
      EXPECT_EQ(static_cast<fs::perms>(status.st_mode & 07777), c.mode);
      if (mayGiveAway) {
        EXPECT_EQ(status.st_uid, 4321u);
        EXPECT_EQ(status.st_gid, 4321u);
      }
    }
  }
  for (const fs::path& folderOf : {root, root / "sub", root / "other"}) {
    for (const auto& entry : fs::directory_iterator(folderOf)) {
      EXPECT_EQ(entry.path().string().find(".tmp"), std::string::npos)
          << entry.path();
    }
  }
  const ProcessResult toInput =
      runConvert(root, {"in.dat", "--to", "old", "-o", "to-input"});
  EXPECT_EQ(toInput.exitCode, 2);
  EXPECT_EQ(toInput.errors, "to-input: error: the output is the input file\n");
  EXPECT_EQ(readFile(root / "in.dat"), repaired);
  EXPECT_TRUE(fs::is_symlink(root / "to-input"));
}
#endif

#ifdef __linux__
// A run killed while it writes (SIGKILL, which no handler sees) leaves
// nothing beside the target: the file being written has no name yet. The
// input is a pipe that the test feeds only its first lines, so that the
// run waits in the read with its output open, for as long as the test
// likes.
TEST(ConvertEndToEnd, AKilledRunLeavesNothingBehind) {
  TemporaryFolder folder;
  const fs::path root = folder.path();
  writeFile(root / "out.inp", "before\n");
  ASSERT_EQ(mkfifo((root / "in.fifo").c_str(), 0600), 0);
  std::vector<std::string> text = {VARNEL_CONVERT_EXE, "in.fifo", "--to",
                                   "new", "-j", "1", "-o", "out.inp"};
  std::vector<char*> argv;
  for (std::string& argument : text) argv.push_back(argument.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null",
                                   O_RDONLY, 0);
  posix_spawn_file_actions_addchdir_np(&actions, root.c_str());
  pid_t child = 0;
  ASSERT_EQ(posix_spawn(&child, argv[0], &actions, nullptr, argv.data(),
                        environ),
            0);
  posix_spawn_file_actions_destroy(&actions);
  // The write end opens once the run has the read end open.
  int feed = -1;
  const auto giveUp =
      std::chrono::steady_clock::now() + std::chrono::seconds(60);
  while ((feed = ::open((root / "in.fifo").c_str(), O_WRONLY | O_NONBLOCK)) <
             0 &&
         std::chrono::steady_clock::now() < giveUp) {
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  ASSERT_GE(feed, 0);
  const std::string head = repaired.substr(0, repaired.find("AR "));
  // A run that let go of the pipe fails the write below, not the test's
  // process.
  const auto keptHandler = std::signal(SIGPIPE, SIG_IGN);
  const ssize_t fed = ::write(feed, head.data(), head.size());
  std::signal(SIGPIPE, keptHandler);
  ASSERT_EQ(fed,
            static_cast<ssize_t>(head.size()));
  // Its output is open once one of its descriptors names a file of the
  // folder other than the pipe.
  const auto outputOpen = [&] {
    const fs::path descriptors =
        fs::path("/proc") / std::to_string(child) / "fd";
    std::error_code error;
    for (const auto& entry : fs::directory_iterator(descriptors, error)) {
      const std::string name = fs::read_symlink(entry.path(), error).string();
      if (name.starts_with(root.string()) &&
          name.find("in.fifo") == std::string::npos) {
        return true;
      }
    }
    return false;
  };
  while (!outputOpen() && std::chrono::steady_clock::now() < giveUp) {
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  EXPECT_TRUE(outputOpen());
  ::kill(child, SIGKILL);
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  EXPECT_TRUE(WIFSIGNALED(status));
  ::close(feed);
  std::vector<std::string> left;
  for (const auto& entry : fs::directory_iterator(root)) {
    left.push_back(entry.path().filename().string());
  }
  std::sort(left.begin(), left.end());
  EXPECT_EQ(left, (std::vector<std::string>{"in.fifo", "out.inp"}));
  EXPECT_EQ(readFile(root / "out.inp"), "before\n");
}
#endif

// The records of repairable many times over, their names numbered, and its
// last record twice at the end, the second a duplicate: some thousand
// records, which the threads share out.
std::string manyRepairable() {
  const std::size_t recordsStart = repairable.find("N2 ");
  const std::string records = repairable.substr(
      recordsStart, repairable.find("END\n") - recordsStart);
  std::string text = repairable.substr(0, recordsStart);
  for (int i = 0; i < 1200; ++i) {
    std::string copy = records;
    const std::string suffix = std::to_string(i);
    // The names take the number in place of blanks after them.
    for (const std::string name : {"AR ", "N2 "}) {
      for (std::size_t at = copy.find(name); at != std::string::npos;
           at = copy.find(name, at + 1)) {
        if (at != 0 && copy[at - 1] != '\n') continue;
        copy.erase(at + name.size(), suffix.size() + 1);
        copy.insert(at + 2, "_" + suffix);
      }
    }
    text += copy;
  }
  const std::string last = records.substr(records.rfind("N2 "));
  return text + last + last + "END\n";
}

// A device that takes no bytes (/dev/full, written in place): the write's
// failure comes back through the stream, as a message and exit 2, for a
// text of a few records and for one of thousands, written in chunks.
TEST(ConvertEndToEnd, AnOutputThatCannotBeWrittenFails) {
  if (!fs::exists("/dev/full")) GTEST_SKIP() << "no /dev/full here";
  TemporaryFolder folder;
  writeFile(folder.path() / "in.dat", repaired);
  writeFile(folder.path() / "many.dat", manyRepairable());
  for (const std::string input : {"in.dat", "many.dat"}) {
    for (const std::string target : {"old", "new"}) {
      const ProcessResult run = runConvert(
          folder.path(), {input, "--to", target, "-o", "/dev/full"});
      EXPECT_EQ(run.exitCode, 2) << input << " " << target;
      EXPECT_EQ(run.errors, input + ": error: the output cannot be written\n");
    }
  }
}

#ifndef _WIN32
// The input written by another program while it is converted: cut short,
// or rewritten in place at its size. The output goes into a pipe that is
// read only after the change, so that the change comes once the input has
// been read (the writing follows the read) and before the run ends, with
// no timing to it. Whichever way the input was read (as a stream with one
// job, held on threads, or mapped for the canonical rewrite), the run ends
// with the message and exit 2, and nothing is left beside the input.
TEST(ConvertEndToEnd, AnInputThatChangesDuringTheRunFailsIt) {
  const std::string text = manyRepairable();
  struct Change {
    const char* word;
    std::function<void(const fs::path&)> apply;
  };
  const Change changes[] = {
      {"shrank",
       [&](const fs::path& in) { fs::resize_file(in, text.size() / 2); }},
      {"changed",
       [&](const fs::path& in) {
         std::fstream file(in, std::ios::binary | std::ios::in |
                                   std::ios::out);
         file.write(text.data(), 1);
       }},
  };
  for (const Change& change : changes) {
    for (const std::string target : {"new", "old"}) {
      for (const std::string jobs : {"1", "4"}) {
        SCOPED_TRACE(std::string(change.word) + " --to " + target + " -j " +
                     jobs);
        TemporaryFolder folder;
        const fs::path in = folder.path() / "in.dat";
        writeFile(in, text);
        // Its time an hour back, so that the rewrite moves it for sure.
        fs::last_write_time(in,
                            fs::last_write_time(in) - std::chrono::hours(1));
        std::string received;
        const ProcessResult run = runWhileWriting(
            VARNEL_CONVERT_EXE,
            {"in.dat", "--to", target, "-j", jobs, "-o", "pipe"},
            folder.path(), folder.path() / "pipe", false,
            [&] { change.apply(in); }, received);
        EXPECT_EQ(run.exitCode, 2);
        EXPECT_EQ(run.errors, std::string("varnel-convert: in.dat: error: "
                                          "the file ") +
                                  change.word +
                                  " while it was being converted\n");
        EXPECT_GT(received.size(), std::size_t{1} << 17);
        std::size_t files = 0;
        for (const auto& entry : fs::directory_iterator(folder.path())) {
          static_cast<void>(entry);
          ++files;
        }
        EXPECT_EQ(files, 2u);
      }
    }
  }
}
#endif

TEST(ConvertEndToEnd, SameBytesWhateverTheJobs) {
  TemporaryFolder folder;
  writeFile(folder.path() / "in.dat", manyRepairable());
  const std::vector<std::vector<std::string>> conversions = {
      {"--to", "old"},
      {"--to", "new"},
      {"--to", "old", "--sort"},
  };
  for (const std::vector<std::string>& conversion : conversions) {
    std::vector<ProcessResult> runs;
    std::vector<std::string> outputs;
    for (const std::string jobs : {"1", "4"}) {
      std::vector<std::string> arguments = {"in.dat", "-o", "out-" + jobs,
                                            "-j", jobs};
      arguments.insert(arguments.end(), conversion.begin(), conversion.end());
      runs.push_back(runConvert(folder.path(), arguments));
      outputs.push_back(readFile(folder.path() / ("out-" + jobs)));
    }
    SCOPED_TRACE(conversion.back());
    EXPECT_EQ(runs[0].exitCode, 0) << runs[0].errors.substr(0, 300);
    EXPECT_EQ(runs[1].exitCode, runs[0].exitCode);
    EXPECT_EQ(runs[1].errors, runs[0].errors);
    EXPECT_EQ(outputs[1], outputs[0]);
    EXPECT_GT(std::count(outputs[0].begin(), outputs[0].end(), '\n'), 7000);
  }
  // The canonical rewrite lists the five repairs of each copy; the last
  // duplicate, a copy of the record before it, is a note.
  const ProcessResult run = runConvert(
      folder.path(), {"in.dat", "--to", "old", "-o", "out", "-j", "3"});
  EXPECT_NE(run.errors.find("2401 species written, 0 left out, 6000 repairs"),
            std::string::npos)
      << run.errors.substr(run.errors.size() - 200);
}

}  // namespace
}  // namespace varnel::testing
