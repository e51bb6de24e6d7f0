// The public convert, beside the varnel-convert program: the same bytes
// written, the same messages and the outcome the program's exit status
// gives, through the installable library alone.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "process_runner.h"
#include "test_support.h"
#include "varnel/convert.h"

namespace varnel::testing {
namespace {

namespace fs = std::filesystem;

// Binary mode keeps line endings as they are on disk, so two files compare equal only if every
// byte agrees. A file that cannot be opened reads as an empty string, which is why callers that
// compare outputs check the conversion's status first.
std::string bytesOf(const fs::path& path) {
  std::ifstream file(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(file),
          std::istreambuf_iterator<char>()};
}

// Each case states one request twice, as library options and as program arguments, and the two
// must be changed together. Both sides write into the same temporary folder under different names,
// so neither output replaces the other.
TEST(ConvertApi, WritesWhatTheProgramWrites) {
  const fs::path old = examplesDir() / "combustion-sample.dat";
  const fs::path fresh = examplesDir() / "air-sample.inp";
  ConversionRefit tight;
  tight.options.rule = CommonTemperatureRule::scan;
  tight.options.smoothness = Smoothness::curvature;
  tight.options.highestTemperature = 5000.0;
  tight.maxCpError = 0.01;
  TemporaryFolder folder;
  // H2's last line cut inside lower a6: Varnel's reading of it is a guess.
  std::string cutText = bytesOf(old);
  // The leading newline ties the match to the start of a line, and the trailing space keeps longer
  // names such as H2O from matching. The position found is that of the newline, hence the + 1
  // below.
  const std::size_t h2 = cutText.find("\nH2 ");
  std::size_t lastLine = h2 + 1;
  // Each pass moves to the start of the next line, so three passes lead from the record's first
  // line to its fourth.
  for (int line = 0; line < 3; ++line) {
    lastLine = cutText.find('\n', lastLine) + 1;
  }
  // Keeps the first 38 characters of the line and its newline, so the records after it stay on
  // their own lines. An 80-character line would lose 42. The line must hold at least 38
  // characters, as the unsigned count would wrap otherwise.
  cutText.erase(lastLine + 38, cutText.find('\n', lastLine) - lastLine - 38);
  const fs::path cut = folder.path() / "cut.dat";
  writeFile(cut, cutText);
  struct Case {
    const char* label;
    fs::path input;
    ConversionOptions options;
    std::vector<std::string> arguments;  // the same request to the program
  };
  // The options are filled by position, so these lists depend on the declaration order of the
  // fields in ConversionOptions. An empty list stands for the defaults, which therefore have to
  // mean the same as "--to old" on its own.
  const Case cases[] = {
      {"canonical rewrite", old, {}, {"--to", "old"}},
      {"to YAML, a list and a missing name", old,
       {FileForm::oldForm, TargetForm::yaml, {"O2", "XX", "CH4"}, false,
        std::nullopt, 0, std::nullopt, false},
       {"--to", "yaml", "--species", "O2,XX,CH4"}},
      {"new to old, sorted", fresh,
       {FileForm::newForm, TargetForm::oldForm, {}, true, std::nullopt, 0,
        std::nullopt, false},
       {"-new", "--to", "old", "--sort"}},
      {"refit", fresh,
       {FileForm::newForm, TargetForm::oldForm, {}, false, ConversionRefit{},
        0, std::nullopt, false},
       {"-new", "--to", "old", "--refit"}},
      {"refit with every option", fresh,
       {FileForm::newForm, TargetForm::oldForm, {}, false, tight, 1,
        std::nullopt, false},
       {"-new", "--to", "old", "--refit", "--tmid", "auto", "--smooth",
        "curvature", "--t-high", "5000", "--max-cp-error", "0.01", "-j", "1"}},
      {"a common temperature for every record", old,
       {FileForm::oldForm, TargetForm::yaml, {}, false, std::nullopt, 0,
        1200.0, false},
       {"--to", "yaml", "--common-temperature", "1200"}},
      {"a guess left out", cut, {}, {"--to", "old"}},
      {"a guess kept", cut,
       {FileForm::oldForm, TargetForm::newForm, {}, false, std::nullopt, 0,
        std::nullopt, true},
       {"--to", "new", "--as-varnel-reads"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    const fs::path ours = folder.path() / "ours";
    const fs::path theirs = folder.path() / "theirs";
    std::vector<std::string> arguments = c.arguments;
    arguments.insert(arguments.begin(), c.input.string());
    arguments.push_back("-o");
    arguments.push_back(theirs.string());
    const ProcessResult program =
        runProcess(VARNEL_CONVERT_EXE, arguments, folder.path());

    ConversionResult result;
    const Status status =
        convertFile(c.input.string(), ours.string(), c.options, result);
    // A failed conversion ends the whole test here, leaving the remaining cases unrun, since its
    // output would not be worth comparing.
    ASSERT_TRUE(status.ok()) << status.message();
    EXPECT_EQ(bytesOf(ours), bytesOf(theirs));
    std::string messages = result.messages;
    // The program names its output; so do the messages of ours.
    for (std::size_t at = messages.find(ours.string());
         at != std::string::npos; at = messages.find(ours.string(), at)) {
      messages.replace(at, ours.string().size(), theirs.string());
    }
    // The program's standard error is a text stream.
    EXPECT_EQ(platformText(messages), program.errors);
    // An ok status alone does not imply exit status 0: a file may be written while the result
    // still counts as incomplete, and the program then exits with 1.
    EXPECT_EQ(program.exitCode, result.complete() ? 0 : 1);
  }
}

TEST(ConvertApi, SaysWhyNothingWasWritten) {
  TemporaryFolder folder;
  const fs::path input = folder.path() / "in.dat";
  const std::string text = bytesOf(examplesDir() / "combustion-sample.dat");
  // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
  // file before convertFile opens it.
  std::ofstream(input, std::ios::binary) << text;
  ConversionResult result;

  const Status same =
      convertFile(input.string(), input.string(), {}, result);
  EXPECT_EQ(same.code(), StatusCode::writeFailed);
  EXPECT_EQ(same.message(), "the output is the input file");
  // The message text carries the input path and severity in front, while the status holds the bare
  // reason.
  EXPECT_EQ(result.messages,
            input.string() + ": error: the output is the input file\n");
  EXPECT_EQ(bytesOf(input), text);

  const Status absent = convertFile((folder.path() / "none.dat").string(),
                                    (folder.path() / "out").string(), {},
                                    result);
  EXPECT_EQ(absent.code(), StatusCode::badInput);
  EXPECT_FALSE(fs::exists(folder.path() / "out"));

  // Refitting combined with YAML output is refused as an invalid request, and no output file may
  // be left behind.
  ConversionOptions yamlRefit;
  yamlRefit.target = TargetForm::yaml;
  yamlRefit.refit = ConversionRefit{};
  EXPECT_EQ(convertFile(input.string(), (folder.path() / "out").string(),
                        yamlRefit, result)
                .code(),
            StatusCode::invalidArgument);
  EXPECT_FALSE(fs::exists(folder.path() / "out"));

  // A common temperature is refused in varnel-convert's words.
  ConversionOptions newForm;
  newForm.form = FileForm::newForm;
  newForm.commonTemperature = 1000.0;
  const Status withNew = convertFile(
      input.string(), (folder.path() / "out").string(), newForm, result);
  EXPECT_EQ(withNew.code(), StatusCode::invalidArgument);
  EXPECT_EQ(withNew.message(),
            "--common-temperature reads the old form: the new form's "
            "intervals carry their own bounds");
  ConversionOptions tooFine;
  // The form stays at its default here, so it is the value that is refused; 1200.0 is accepted in
  // the cases above.
  tooFine.commonTemperature = 1000.0001;
  EXPECT_EQ(convertFile(input.string(), (folder.path() / "out").string(),
                        tooFine, result)
                .code(),
            StatusCode::invalidArgument);
  EXPECT_FALSE(fs::exists(folder.path() / "out"));
}

TEST(ConvertApi, ReadsSpeciesListsAsTheProgramDoes) {
  std::vector<std::string> species;
  // Blanks around names are trimmed and the empty item between the two commas is dropped, giving
  // CH4, O2, CO2.
  ASSERT_TRUE(appendSpeciesList(" CH4, O2,,CO2 ", species).ok());
  ASSERT_TRUE(appendSpeciesOfText("ELEMENTS\nH O\nEND\nSPECIES H2 ! fuel\n"
                                  "O2\nEND\nN2\n",
                                  species)
                  .ok());
  // Both calls append to the same vector, and O2 stays in twice because repeats are not removed.
  // From the text, only names between SPECIES and its END count: H and O, the word after the
  // exclamation mark and the trailing N2 are left out.
  EXPECT_EQ(species,
            (std::vector<std::string>{"CH4", "O2", "CO2", "H2", "O2"}));
}

}  // namespace
}  // namespace varnel::testing
