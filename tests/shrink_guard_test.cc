#include "checker/shrink_guard.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "check/mapped_file.h"
#include "test_support.h"

namespace varnel::testing {
namespace {

// A mapped file cut short under the checker: the read past its new end
// ends the process with the guard's message and status, not as a crash.
TEST(ShrinkGuardDeathTest, AFileThatShrinksEndsTheCheckWithAMessage) {
#ifdef _WIN32
  GTEST_SKIP() << "files are not mapped here";
#else
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  TemporaryFolder folder;
  const std::filesystem::path path = folder.path() / "in.dat";
  writeFile(path, std::string(1 << 20, 'x'));
  EXPECT_EXIT(
      {
        guardAgainstShrinking("in.dat", 1);
        MappedFile file;
        if (file.map(path.string()) != 0) std::_Exit(7);
        std::filesystem::resize_file(path, 0);
        volatile char far = file.bytes()[file.bytes().size() / 2];
        static_cast<void>(far);
        std::_Exit(0);
      },
      ::testing::ExitedWithCode(1),
      "varnel-check: in.dat: error: the file shrank while it was being "
      "checked");
#endif
}

}  // namespace
}  // namespace varnel::testing
