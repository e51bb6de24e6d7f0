#include "checker/streamed_output.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

#include "checker/sarif_output.h"

namespace varnel {
namespace {

// Findings that test the dump: no line, a column, bytes that are not
// UTF-8, quotes and line feeds inside texts, a value named like a field,
// numbers that are not finite, ranges, notes, repeated species and codes.
CheckReport hardReport(std::size_t count) {
  CheckReport report;
  report.form = "new";
  report.speciesCount = count;
  const FindingCode codes[] = {FindingCode::duplicate, FindingCode::summary,
                               FindingCode::badRange, FindingCode::ignoredText};
  for (std::size_t i = 0; i < count; ++i) {
    Finding finding = makeFinding(
        codes[i % std::size(codes)], i % 7 == 0 ? 0 : i,
        "a \"quoted\"\ntext \xff\xfe of " + std::to_string(i),
        i % 3 == 0 ? "" : "SP\xc3" + std::to_string(i % 11));
    finding.column = i % 5;
    if (i % 2 == 0) {
      finding.values = {{"line", 3.0},
                        {"low", 0.1 * static_cast<double>(i)},
                        {"huge", std::numeric_limits<double>::infinity()}};
      finding.texts = {{"field", "1.0\t-03\x80"}};
    }
    if (i % 4 == 1) finding.ranges = {{200.0, 1000.0}, {1000.0, 6000.5}};
    report.findings.push_back(std::move(finding));
  }
  return report;
}

// Each writer on one and on four threads against the whole output made at
// once, on reports small and large (more findings than a thread's chunk),
// with notes left out and the findings shown limited.
TEST(StreamedOutput, WritersGiveTheWholeOutputsBytes) {
  const std::string path = "dir/\"odd\" \xe9.dat";
  for (const std::size_t count : {0, 1, 2, 5, 3000}) {
    const CheckReport report = hardReport(count);
    for (const OutputOptions output :
         {OutputOptions{true, 0}, OutputOptions{false, 0},
          OutputOptions{true, 3}}) {
      for (const unsigned threads : {1u, 4u}) {
        SCOPED_TRACE(std::to_string(count) + " findings, " +
                     std::to_string(threads) + " threads, max " +
                     std::to_string(output.maxFindings) +
                     (output.notes ? "" : ", no notes"));
        std::ostringstream text;
        std::ostringstream json;
        std::ostringstream sarif;
        ASSERT_TRUE(writeFindingLines(report, path, output, text));
        ASSERT_TRUE(writeFindingJson(report, path, output, threads, json));
        ASSERT_TRUE(writeFindingSarif(report, path, output, threads, sarif));
        EXPECT_EQ(text.str(), formatFindingLines(report, path, output));
        EXPECT_EQ(json.str(), formatFindingJson(report, path, output));
        EXPECT_EQ(sarif.str(), formatFindingSarif(report, path, output));
      }
    }
  }
}

// A stream that fails is reported.
TEST(StreamedOutput, AFailingStreamIsReported) {
  const CheckReport report = hardReport(10);
  std::ostringstream out;
  out.setstate(std::ios::badbit);
  EXPECT_FALSE(writeFindingLines(report, "x", {}, out));
  EXPECT_FALSE(writeFindingJson(report, "x", {}, 2, out));
  EXPECT_FALSE(writeFindingSarif(report, "x", {}, 2, out));
}

}  // namespace
}  // namespace varnel
