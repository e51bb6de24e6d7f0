// The public check, beside the varnel-check program: the same findings and
// the same bytes in every output, through the installable library alone.
#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "process_runner.h"
#include "test_support.h"
#include "varnel/check.h"

namespace varnel::testing {
namespace {

namespace fs = std::filesystem;

// These tests call the library directly and hold its answers against a second source: a run of the
// varnel-check process given the same request, or a fixed status code and message. A check fills a
// CheckResult, and formatFindings then turns that one result into text under whatever file name
// the caller gives. The process runs need the built program, and the fixtures are read in place.
const fs::path fixtures = fs::path(VARNEL_TESTS_DIR) / "data";

TEST(CheckApi, GivesTheProgramsBytesInEveryFormat) {
  struct Case {
    fs::path file;
    FileForm form;
    std::vector<std::string> select, ignore;
    std::vector<std::string> arguments;  // the same request to the program
    // Defaulted so that rows without a common temperature can leave it out. Where it is set, it
    // must agree with the text in arguments: 1200.0 beside "1200".
    std::optional<double> commonTemperature = std::nullopt;
  };
  const fs::path severities = fixtures / "findings-of-each-severity.dat";
  const Case cases[] = {
      {severities, FileForm::oldForm, {}, {}, {}},
      {severities, FileForm::oldForm, {}, {"summary", "duplicate"},
       {"--ignore", "summary,duplicate"}},
      {severities, FileForm::oldForm, {"no-298-range"}, {},
       {"--select", "no-298-range"}},
      // The other form: the checker's wrong-form error.
      {examplesDir() / "combustion-sample.dat", FileForm::newForm, {}, {},
       {"-new"}},
      {examplesDir() / "air-sample.inp", FileForm::newForm, {}, {}, {"-new"}},
      // Every record read as meeting at 1200 K, where its fits do not.
      {examplesDir() / "combustion-sample.dat", FileForm::oldForm, {}, {},
       {"--common-temperature", "1200"}, 1200.0},
  };
  const std::pair<FindingFormat, const char*> formats[] = {
      {FindingFormat::text, "--format=text"},
      {FindingFormat::json, "--format=json"},
      {FindingFormat::sarif, "--format=sarif"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file.filename().string());
    CheckRequest request;
    request.form = c.form;
    request.select = c.select;
    request.ignore = c.ignore;
    request.commonTemperature = c.commonTemperature;
    CheckResult result;
    // An assertion, not an expectation, because every comparison below uses this result.
    ASSERT_TRUE(checkFile(c.file.string(), request, result).ok());
    EXPECT_EQ(result.form, c.form);

    // Binary mode keeps line endings as they are in the file, so both checks see the same bytes.
    std::ifstream bytes(c.file, std::ios::binary);
    CheckResult streamed;
    ASSERT_TRUE(checkStream(bytes, request, streamed).ok());
    EXPECT_EQ(streamed.findings.size(), result.findings.size());
    EXPECT_EQ(streamed.errors(), result.errors());

    // The program runs beside the file and names it as given; a path that
    // begins with '/' would be an option on Windows.
    const std::string name = c.file.filename().string();
    for (const auto& [format, option] : formats) {
      SCOPED_TRACE(option);
      std::vector<std::string> arguments = c.arguments;
      arguments.push_back(option);
      arguments.push_back(name);
      const ProcessResult program =
          runProcess(VARNEL_CHECK_EXE, arguments, c.file.parent_path());
      std::string text;
      // The check was given the full path, but the program prints the bare name it was run with,
      // so that name is passed here for the bytes to agree.
      ASSERT_TRUE(formatFindings(result, name, format, {}, text).ok());
      EXPECT_EQ(platformText(text), program.output);
      // No case passes --warnings-as-errors, so findings without an error must leave the exit
      // status at 0.
      EXPECT_EQ(program.exitCode, result.errors() > 0 ? 1 : 0);
    }
  }
}

TEST(CheckApi, SaysWhyItCannotCheck) {
  CheckResult result;
  const Status missing =
      checkFile((fixtures / "absent.dat").string(), {}, result);
  EXPECT_EQ(missing.code(), StatusCode::cannotOpen);
  EXPECT_EQ(missing.systemError(), ENOENT);
  EXPECT_EQ(missing.message(), "no such file");
  const Status folder = checkFile(fixtures.string(), {}, result);
  EXPECT_EQ(folder.code(), StatusCode::cannotOpen);
  EXPECT_EQ(folder.systemError(), EISDIR);

  CheckRequest unknown;
  // The first code is a known one, so the refusal has to pick out the second.
  unknown.ignore = {"summary", "no-such-code"};
  const Status refused = checkFile(
      (fixtures / "findings-of-each-severity.dat").string(), unknown, result);
  EXPECT_EQ(refused.code(), StatusCode::invalidArgument);
  // Only the start is compared, which leaves the list of codes free to grow.
  EXPECT_EQ(refused.message().rfind("unknown code no-such-code; the codes are: ", 0),
            0u)
      << refused.message();
  // Three failed calls have shared this result by now, and none may leave findings in it.
  EXPECT_TRUE(result.findings.empty());

  CheckRequest negative;
  negative.entropyTolerance = -1.0;
  std::istringstream input("THERMO\n");
  EXPECT_EQ(checkStream(input, negative, result).code(),
            StatusCode::invalidArgument);

  // A common temperature is refused in varnel-check's words.
  CheckRequest newForm;
  newForm.form = FileForm::newForm;
  // A positive temperature, so that the new form is what gets refused.
  newForm.commonTemperature = 1000.0;
  const Status withNew = checkFile(
      (fixtures / "findings-of-each-severity.dat").string(), newForm, result);
  EXPECT_EQ(withNew.code(), StatusCode::invalidArgument);
  EXPECT_EQ(withNew.message(),
            "--common-temperature reads the old form: the new form's "
            "intervals carry their own bounds");
  CheckRequest zero;
  // An optional holding 0.0 is set, unlike an empty one, so zero must be refused rather than taken
  // as no temperature.
  zero.commonTemperature = 0.0;
  std::istringstream again("THERMO\n");
  EXPECT_EQ(checkStream(again, zero, result).code(),
            StatusCode::invalidArgument);

  result.findings.push_back({});
  result.findings.back().code = "no-such-code";
  // Starts non-empty so that the last expectation proves the failed call clears the text.
  std::string text = "before";
  EXPECT_EQ(formatFindings(result, "f.dat", FindingFormat::text, {}, text)
                .code(),
            StatusCode::invalidArgument);
  EXPECT_EQ(text, "");
}

TEST(CheckApi, ListsTheCatalogue) {
  std::string codes;
  ASSERT_TRUE(listFindingCodes(codes).ok());
  const ProcessResult program =
      runProcess(VARNEL_CHECK_EXE, {"--list-codes"}, fs::current_path());
  EXPECT_EQ(platformText(codes), program.output);
}

}  // namespace
}  // namespace varnel::testing
