/*
 * Runs the program named by VARNEL_EXE without arguments in a temporary folder and expects exit
 * code 1, banner and usage as output, and no errors.
 */
#include <gtest/gtest.h>

#include "test_support.h"

#include "process_runner.h"

namespace varnel::testing {
namespace {

TEST(EndToEnd, NoArgumentPrintsBannerAndUsage) {
  TemporaryFolder folder;
  const ProcessResult run = runProcess(VARNEL_EXE, {}, folder.path());
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_EQ(run.output,
            "Oktavo rev. 2021.09.17m1\nusage: Varnel input.ext [-new/-old]\n");
  EXPECT_EQ(run.errors, "");
}

}  // namespace
}  // namespace varnel::testing
