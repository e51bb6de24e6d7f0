// The checker on arbitrary bytes, then the three forms of its output. The
// first byte chooses the form (odd: new form, even: old form, as for the
// whole job) and, in its other bits, the most findings shown (0: all); the
// rest is the file. The same bytes checked as a file, which is mapped
// instead of read where the system maps files, give the same findings, and
// the program's writers of the outputs give the bytes of the whole outputs.
// An old-form file is checked again with a common temperature for every
// record.

#include <algorithm>
#include <cctype>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <string_view>

#include <unistd.h>

#include <nlohmann/json.hpp>

#include "check/checker.h"
#include "check/file_text.h"
#include "checker/artifact_uri.h"
#include "checker/finding_output.h"
#include "checker/sarif_output.h"
#include "checker/streamed_output.h"
#include "fuzz/fuzz_checks.h"

namespace {

// What every check must give: findings in line order with the notes last,
// each on a line the file has, with a one-line message; text output of one
// line per finding and a summary; a JSON document and a SARIF log that
// parse back, with one entry per finding shown and positive lines.
void checkReport(const varnel::CheckReport& report, std::size_t size,
                 std::size_t maxFindings) {
  using varnel::fuzzing::check;
  bool inNotes = false;
  std::size_t line = 0;
  std::size_t shown = 0;
  for (const varnel::Finding& finding : report.findings) {
    const bool note = finding.severity() == varnel::Severity::note;
    check(!inNotes || note, "a finding after the notes");
    if (note && !inNotes) line = 0;
    inNotes = note;
    check(note || finding.line >= line, "findings out of line order");
    if (!note) line = finding.line;
    check(finding.line <= size + 1, "a finding past the file's lines");
    check(!finding.message.empty(), "a finding without a message");
    check(finding.message.find('\n') == std::string::npos,
          "a message of more than one line");
    ++shown;
  }

  const varnel::OutputOptions output{true, maxFindings};
  const bool cut = maxFindings > 0 && shown > maxFindings;
  if (cut) shown = maxFindings;
  const std::string text = varnel::formatFindingLines(report, "in.dat", output);
  std::size_t lines = 0;
  for (const char c : text) lines += c == '\n' ? 1 : 0;
  check(lines == shown + 1 + (cut ? 1 : 0),
        "text output not one line per finding");

  const std::string json = varnel::formatFindingJson(report, "in.dat", output);
  const nlohmann::json parsed = nlohmann::json::parse(json, nullptr, false);
  check(!parsed.is_discarded(), "JSON output does not parse");
  check(parsed["findings"].size() == shown, "JSON findings missing");

  const std::string sarif = varnel::formatFindingSarif(
      report, "in.dat", output);
  const nlohmann::json log = nlohmann::json::parse(sarif, nullptr, false);
  check(!log.is_discarded(), "SARIF output does not parse");
  const nlohmann::json& results = log["runs"][0]["results"];
  check(results.size() == shown, "SARIF results missing");
  for (const nlohmann::json& result : results) {
    const nlohmann::json& location = result["locations"][0]["physicalLocation"];
    check(location["region"]["startLine"].get<std::size_t>() >= 1,
          "a SARIF result without a line");
    check(result["message"]["text"].is_string(), "a SARIF result without text");
  }

  // The program's writers, in pieces and on threads, give the same bytes.
  std::ostringstream writtenText;
  std::ostringstream writtenJson;
  std::ostringstream writtenSarif;
  check(varnel::writeFindingLines(report, "in.dat", output, writtenText) &&
            varnel::writeFindingJson(report, "in.dat", output, 3,
                                     writtenJson) &&
            varnel::writeFindingSarif(report, "in.dat", output, 3,
                                      writtenSarif),
        "an output writer failed");
  check(writtenText.str() == text, "the text writer gives other bytes");
  check(writtenJson.str() == json, "the JSON writer gives other bytes");
  check(writtenSarif.str() == sarif, "the SARIF writer gives other bytes");
}

// The SARIF URI of any bytes taken as a path is a reference of RFC 3986
// that gives the path back: "file://" before an absolute one, then only
// unreserved characters, slashes and %XX of every other byte.
void checkArtifactUri(std::string_view path) {
  using varnel::fuzzing::check;
  const std::string uri = varnel::artifactUri(path);
  std::string_view rest = uri;
  const bool absolute = !path.empty() && path.front() == '/';
  if (absolute) {
    check(rest.starts_with("file://"), "an absolute path's URI without file:");
    rest.remove_prefix(7);
  }
  std::string decoded;
  for (std::size_t i = 0; i < rest.size(); ++i) {
    const char c = rest[i];
    if (c == '%') {
      const auto isHex = [&rest](std::size_t k) {
        return k < rest.size() &&
               std::isxdigit(static_cast<unsigned char>(rest[k]));
      };
      check(isHex(i + 1) && isHex(i + 2), "a % in a URI without two digits");
      decoded += static_cast<char>(
          std::stoi(std::string(rest.substr(i + 1, 2)), nullptr, 16));
      i += 2;
    } else {
      check(std::isalnum(static_cast<unsigned char>(c)) || c == '-' ||
                c == '.' || c == '_' || c == '~' || c == '/',
            "a URI byte that needs encoding");
      decoded += c;
    }
  }
  check(decoded == path, "a URI that does not give its path back");
}

// A file of this process's own for the bytes checked as a file, removed
// when the run ends.
const std::string& filePath() {
  static const std::string path = [] {
    std::string name = (std::filesystem::temp_directory_path() /
                        ("varnel-fuzz-check-" + std::to_string(getpid()) +
                         ".dat"))
                           .string();
    std::atexit([] { std::remove(filePath().c_str()); });
    return name;
  }();
  return path;
}

// The bytes checked as a file, mapped, give the findings of the stream,
// whatever the threads of jobs.
void checkAsFile(const std::uint8_t* data, std::size_t size,
                 const varnel::CheckOptions& options, unsigned jobs,
                 const varnel::CheckReport& streamed) {
  using varnel::fuzzing::check;
  std::FILE* file = std::fopen(filePath().c_str(), "wb");
  check(file != nullptr, "the fuzzer's file cannot be written");
  const bool written = std::fwrite(data, 1, size, file) == size;
  check(std::fclose(file) == 0 && written,
        "the fuzzer's file cannot be written");
  varnel::CheckReport report;
  varnel::UncheckedFile unchecked;
  check(varnel::checkFile(filePath(), options, report, unchecked,
                          {jobs, true}) == 0,
        "checkFile failed");
  const varnel::OutputOptions output{true, 0};
  check(varnel::formatFindingJson(report, "in.dat", output) ==
            varnel::formatFindingJson(streamed, "in.dat", output),
        "the file and the stream give other findings");

  // The file's lines indexed in small parts on threads are those of one
  // pass (check/file_text.h).
  varnel::FileText whole;
  varnel::FileText parts;
  const int wholeMapped = whole.mapFile(filePath());
  const std::size_t part = 1 + (size > 0 ? data[size / 2] % 97 : 0);
  check(parts.mapFile(filePath(), 3, part) == wholeMapped,
        "the file maps otherwise in parts");
  if (wholeMapped != 0) return;
  check(parts.lineCount() == whole.lineCount() &&
            parts.tabLines() == whole.tabLines(),
        "the index in parts has other lines");
  for (std::size_t n = 1; n <= whole.lineCount(); ++n) {
    check(parts.line(n) == whole.line(n), "a line in parts is another");
  }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  varnel::fuzzing::forbidConsole();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data,
                                      std::size_t size) {
  if (size == 0) return 0;
  varnel::CheckOptions options;
  options.form = varnel::fuzzing::formOfFirstByte(data[0]);
  auto input = varnel::fuzzing::inputOf(data + 1, size - 1);
  varnel::CheckReport report;
  varnel::fuzzing::check(varnel::checkStream(input, options, report) == 0,
                         "checkStream failed");
  checkReport(report, size, data[0] >> 1);
  checkArtifactUri(std::string_view(reinterpret_cast<const char*>(data + 1),
                                    std::min<std::size_t>(size - 1, 256)));
  // As a file, with threads sharing the work where the input is large
  // enough for them.
  checkAsFile(data + 1, size - 1, options, 4, report);
  // An old-form file read with a common temperature for every record.
  if (options.form == varnel::FileForm::oldForm) {
    constexpr double commonTemperature = 1000.0;
    varnel::CheckOptions common = options;
    common.commonTemperature = commonTemperature;
    auto again = varnel::fuzzing::inputOf(data + 1, size - 1);
    varnel::CheckReport withCommon;
    varnel::fuzzing::check(
        varnel::checkStream(again, common, withCommon) == 0,
        "checkStream failed with a common temperature");
    checkReport(withCommon, size, data[0] >> 1);
  }
  return 0;
}
