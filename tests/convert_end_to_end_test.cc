#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <charconv>
#include <cstdint>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#ifndef _WIN32
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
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
  TemporaryFolder folder;
  std::vector<std::string> arguments = {file.string()};
  if (newForm) arguments.push_back("-new");
  const ProcessResult run = runProcess(VARNEL_EXE, arguments, folder.path());
  return {run.exitCode, readFile(folder.path() / file.stem().concat(".lst"))};
}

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

struct SharedFile {
  const char* name;
  FileForm form;
};
constexpr SharedFile sharedFiles[] = {
    {"gri30-thermo30.dat", FileForm::oldForm},
    {"llnl-nc7h16-therm.dat", FileForm::oldForm},
    {"nasa-thermo.inp", FileForm::newForm},
};

std::vector<std::string> formArguments(FileForm form) {
  return form == FileForm::newForm ? std::vector<std::string>{"-new"}
                                   : std::vector<std::string>{};
}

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
    const fs::path same = folder.path() / "same" / file.name;
    EXPECT_EQ(convert(folder.path(), input, file.form, own, same).exitCode, 0);
    EXPECT_EQ(reportOf(same, newForm), reportOf(input, newForm));
    expectSameRecords(readThermo(input, file.form), readThermo(same, file.form),
                      Agreement::wholeRecord);
    const fs::path again = folder.path() / "again";
    EXPECT_EQ(convert(folder.path(), same, file.form, own, again).exitCode, 0);
    EXPECT_EQ(readFile(again), readFile(same));

    if (newForm) continue;
    // Old form to new, read with -new: the same report and fits.
    fs::create_directory(folder.path() / "new");
    const fs::path asNew = folder.path() / "new" / file.name;
    EXPECT_EQ(convert(folder.path(), input, file.form, "new", asNew).exitCode,
              0);
    EXPECT_EQ(reportOf(asNew, true), reportOf(input, false));
    expectSameRecords(readThermo(input, file.form),
                      readThermo(asNew, FileForm::newForm), Agreement::fit);
    EXPECT_EQ(
        convert(folder.path(), asNew, FileForm::newForm, "new", again).exitCode,
        0);
    EXPECT_EQ(readFile(again), readFile(asNew));
  }
}

// The doubles of a line of numbers as repr writes them.
std::vector<double> numbersOf(std::string_view text) {
  std::vector<double> numbers;
  while (!text.empty()) {
    const std::size_t end = text.find(' ');
    const std::string_view number = text.substr(0, end);
    double value = 0.0;
    const auto parsed =
        std::from_chars(number.data(), number.data() + number.size(), value);
    EXPECT_EQ(parsed.ptr, number.data() + number.size()) << number;
    numbers.push_back(value);
    if (end == std::string_view::npos) break;
    text.remove_prefix(end + 1);
  }
  return numbers;
}

std::vector<std::string> split(const std::string& line, char separator) {
  std::vector<std::string> parts;
  std::istringstream stream(line);
  for (std::string part; std::getline(stream, part, separator);) {
    parts.push_back(part);
  }
  return parts;
}

void expectSameBits(const std::vector<double>& read,
                    const std::vector<double>& held, const std::string& name) {
  ASSERT_EQ(read.size(), held.size()) << name;
  for (std::size_t i = 0; i < read.size(); ++i) {
    EXPECT_EQ(std::bit_cast<std::uint64_t>(read[i]),
              std::bit_cast<std::uint64_t>(held[i]))
        << name << " number " << i << ": " << read[i] << " " << held[i];
  }
}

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
      std::vector<double> bounds = {converted.ranges.front().tLow};
      for (const TemperatureRange& range : converted.ranges) {
        bounds.push_back(range.tHigh);
      }
      expectSameBits(numbersOf(fields[3]), bounds, fields[0]);
      ASSERT_EQ(fields.size(), 4 + converted.ranges.size()) << line;
      for (std::size_t i = 0; i < converted.ranges.size(); ++i) {
        const TemperatureRange& range = converted.ranges[i];
        std::vector<double> row(range.coefficients.begin(),
                                range.coefficients.begin() + range.termCount);
        row.push_back(range.enthalpyConstant);
        row.push_back(range.entropyConstant);
        expectSameBits(numbersOf(fields[4 + i]), row, fields[0]);
      }
    }
    EXPECT_EQ(species, database.speciesCount());
  }
}

// A file with what the readers repair: a tab (line 3), a Fortran exponent
// and a short line (line 4), a line without its column-80 number (line 7),
// a record without a name (line 11) and a duplicate (line 15).
// clang-format off
const std::string repairable =
    "THERMO\n"
    "   300.000  1000.000  5000.000\n"
    "N2\t                TEST  N   2               G   200.000  6000.000 1000.00      1\n"
    " 1.00000000E+00    0.000000+00 0.00000000E+00 0.00000000E+00\n"
    " 0.00000000E+00-5.00000000E+00 1.00000000E+00 0.00000000E+00 0.00000000E+00    3\n"
    " 0.00000000E+00 0.00000000E+00 0.00000000E+00-5.00000000E+00                   4\n"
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
          "in.dat:3:3: warning: a tab in column 3 is dropped as the line is "
          "read: "
          "everything after it is read one column further left (repaired: tab) "
          "[N2]\n"
          "in.dat:4:28: warning: a2 of the upper interval \"0.000000+00\" has "
          "an "
          "exponent without a letter: read as 0 (repaired: repaired-number) "
          "[N2]\n"
          "in.dat:4:61: warning: the line ends after column 60, inside or "
          "before "
          "upper a5: the missing part reads as blank (repaired: short-line) "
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
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_EQ(run.errors,
            platformText("in.dat: warning: species XX was asked for and is "
                         "not in the file\n"
                         "2 species written, 0 left out, 0 repairs\n"));
  const std::string written = readFile(folder.path() / "out.dat");
  EXPECT_LT(written.find("AR  "), written.find("N2  "));

  // A plain list, and --sort.
  writeFile(folder.path() / "list.txt", "N2\nAR\n");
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

// The records of repairable many times over, their names numbered, and its
// last record twice at the end, the second a duplicate: some thousand
// records, which the threads share out.
std::string manyRepairable() {
  const std::size_t recordsStart = repairable.find("N2\t");
  const std::string records = repairable.substr(
      recordsStart, repairable.find("END\n") - recordsStart);
  std::string text = repairable.substr(0, recordsStart);
  for (int i = 0; i < 1200; ++i) {
    std::string copy = records;
    const std::string suffix = std::to_string(i);
    // The names take the number in place of blanks after them (after the
    // tab, for the first).
    for (const std::string name : {"N2\t", "AR ", "N2 "}) {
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
  // The canonical rewrite lists the five repairs of each copy and the last
  // duplicate.
  const ProcessResult run = runConvert(
      folder.path(), {"in.dat", "--to", "old", "-o", "out", "-j", "3"});
  EXPECT_NE(run.errors.find("2401 species written, 0 left out, 6001 repairs"),
            std::string::npos)
      << run.errors.substr(run.errors.size() - 200);
}

}  // namespace
}  // namespace varnel::testing
