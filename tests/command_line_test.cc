#include "app/command_line.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/run.h"
#include "test_support.h"

namespace varnel {
namespace {

TEST(FileStem, DropsDirectoriesAndTheLastExtension) {
  struct Case {
    const char* path;
    const char* stem;
  };
  const Case cases[] = {
      {"set.dat", "set"},
      {"dir/sub/set.b.dat", "set.b"},   // only the last extension goes
      {"C:\\data\\set.dat", "set"},     // back-slash separators
      {"a\\b/c.dat", "c"},              // the later separator counts ...
      {"a/b\\c.dat", "c"},              // ... whichever kind it is
      {"dir.x/species", "species"},     // a dot in a directory is no extension
      {"species", "species"},
      {".dat", ""},
      {"dir/", ""},                     // trailing separator: empty file name
      {"dir\\", ""},
      {"set.", "set"},
      {"", ""},
      {" My Set .Dat", " My Set "},     // no case change, no trimming
  };
  for (const Case& c : cases) {
    EXPECT_EQ(fileStem(c.path), c.stem) << c.path;
  }
}

TEST(OutputName, IsTheStemWithListExtension) {
  EXPECT_EQ(outputName("dir/sub/set.b.dat"), "set.b.lst");
  EXPECT_EQ(outputName("C:\\data\\set.dat"), "set.lst");
  EXPECT_EQ(outputName("species"), "species.lst");
  EXPECT_EQ(outputName(".dat"), ".lst");
  EXPECT_EQ(outputName("dir/"), ".lst");
}

// Runs parseCommandLine on the user arguments, with argument 0 prepended.
int parse(std::vector<const char*> userArguments, CommandLine& commandLine) {
  userArguments.insert(userArguments.begin(), "Varnel");
  return parseCommandLine(static_cast<int>(userArguments.size()),
                          userArguments.data(), commandLine);
}

TEST(ParseCommandLine, AcceptsAPathAndAnOptionalForm) {
  struct Case {
    std::vector<const char*> arguments;
    FileForm form;
  };
  const Case cases[] = {
      {{"dir/therm.dat"}, FileForm::oldForm},
      {{"dir/therm.dat", "-old"}, FileForm::oldForm},
      {{"dir/therm.dat", "-new"}, FileForm::newForm},
  };
  for (const Case& c : cases) {
    CommandLine commandLine;
    commandLine.form = c.form == FileForm::oldForm ? FileForm::newForm
                                                    : FileForm::oldForm;
    ASSERT_EQ(parse(c.arguments, commandLine), 0) << c.arguments.size();
    EXPECT_EQ(commandLine.inputPath, "dir/therm.dat");
    EXPECT_EQ(commandLine.outputName, "therm.lst");
    EXPECT_EQ(commandLine.form, c.form) << c.arguments.back();
  }
}

TEST(ParseCommandLine, RejectsOtherForms) {
  const std::vector<std::vector<const char*>> cases = {
      {},
      {"a.dat", "-new", "x"},  // three arguments, even with a valid option
      {"a.dat", "-old", "-new"},
      {"a.dat", "-NEW"},       // the option is case-sensitive
      {"a.dat", "-OLD"},
      {"a.dat", "new"},
      {"a.dat", "-new "},      // whole-text comparison
      {"a.dat", ""},
      {"-new", "a.dat"},       // no option before the path
  };
  for (const auto& arguments : cases) {
    CommandLine commandLine;
    EXPECT_EQ(parse(arguments, commandLine), -1) << arguments.size();
  }
}

TEST(ParseCommandLine, TakesThePathAsTyped) {
  CommandLine commandLine;
  ASSERT_EQ(parse({"  Odd Name.DAT"}, commandLine), 0);
  EXPECT_EQ(commandLine.inputPath, "  Odd Name.DAT");
  EXPECT_EQ(commandLine.outputName, "  Odd Name.lst");
}

// A rejected command line prints the banner, then the usage text, and
// exits with 1 before anything is read.
TEST(RunVarnel, UsageErrorsPrintBannerThenUsage) {
  const std::vector<std::vector<const char*>> cases = {
      {"Varnel"},
      {"Varnel", "missing.dat", "-new", "extra"},
      {"Varnel", "missing.dat", "-NEW"},
      {"other-name", "missing.dat", "-x"},  // usage text does not follow argv[0]
  };
  for (const auto& argv : cases) {
    testing::CoutCapture capture;
    const int exitCode = runVarnel(static_cast<int>(argv.size()), argv.data());
    const std::string output = capture.text();
    EXPECT_EQ(exitCode, 1) << argv.size();
    EXPECT_EQ(output,
              "Oktavo rev. 2021.09.17m1\n"
              "usage: Varnel input.ext [-new/-old]\n")
        << argv.size();
  }
}

}  // namespace
}  // namespace varnel
