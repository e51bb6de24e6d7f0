#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#ifndef _WIN32
#include <sys/stat.h>
#endif

#include "check/file_text.h"
#include "checker/check_command_line.h"
#include "convert/atomic_output.h"
#include "test_support.h"

namespace varnel::testing {
namespace {

// A mapped file cut short under the checker: the read past its new end
// ends the process with the checker's message and status, not as a crash.
TEST(LostMappingDeathTest, AFileThatShrinksEndsTheCheckWithAMessage) {
#ifdef _WIN32
  GTEST_SKIP() << "files are not mapped here";
#else
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  TemporaryFolder folder;
  const std::filesystem::path path = folder.path() / "in.dat";
  std::string lines;
  while (lines.size() < (1 << 20)) lines += std::string(79, 'x') + "\n";
  writeFile(path, lines);
  EXPECT_EXIT(
      {
        FileText::onLostMapping(changeMessage("in.dat", FileChange::shrank),
                                1);
        FileText file;
        if (file.mapFile(path.string()) != 0) std::_Exit(7);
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

// The converter's input cut short while it is held: the process ends with
// the message and status given, and the unfinished output is removed, the
// target left as it was.
TEST(LostMappingDeathTest, AConversionWhoseInputShrinksLeavesTheTarget) {
#ifdef _WIN32
  GTEST_SKIP() << "files are not mapped here";
#else
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  TemporaryFolder folder;
  const std::filesystem::path input = folder.path() / "in.dat";
  const std::filesystem::path target = folder.path() / "out.dat";
  writeFile(input, std::string(1 << 20, 'x'));
  writeFile(target, "before\n");
  EXPECT_EXIT(
      {
        FileText::onLostMapping("varnel-convert: in.dat: error: shrank\n", 2,
                                removeUnfinishedOutput);
        FileText text(FileText::wholeLines, false);
        if (text.mapFile(input.string(), 2) != 0) std::_Exit(7);
        AtomicOutput out;
        std::string message;
        if (out.open(target.string(), message) != 0) std::_Exit(8);
        out.stream() << "unfinished";
        std::filesystem::resize_file(input, 0);
        volatile char far = text.bytes()[text.bytes().size() / 2];
        static_cast<void>(far);
        std::_Exit(0);
      },
      ::testing::ExitedWithCode(2), "varnel-convert: in.dat: error: shrank");
  std::size_t files = 0;
  for (const auto& entry : std::filesystem::directory_iterator(folder.path())) {
    static_cast<void>(entry);
    ++files;
  }
  EXPECT_EQ(files, 2u);
  EXPECT_EQ(readFile(target), "before\n");
#endif
}

// What the programs' end-of-run comparison makes of each way a file can be
// touched after its stamp: only a regular file that is still there and
// differs in size or time has changed.
TEST(FileStampTest, ChangesSinceTheStamp) {
  namespace fs = std::filesystem;
  struct Case {
    const char* what;
    std::function<void(const fs::path&)> touch;
    FileChange expected;
  };
  const Case cases[] = {
      {"untouched", [](const fs::path&) {}, FileChange::none},
      {"cut", [](const fs::path& p) { fs::resize_file(p, 3); },
       FileChange::shrank},
      {"emptied", [](const fs::path& p) { writeFile(p, ""); },
       FileChange::shrank},
      {"grown",
       [](const fs::path& p) {
         std::ofstream(p, std::ios::binary | std::ios::app) << "more";
       },
       FileChange::changed},
      {"rewritten at its size",
       [](const fs::path& p) {
         std::fstream(p, std::ios::binary | std::ios::in | std::ios::out)
             << "X";
       },
       FileChange::changed},
      {"removed", [](const fs::path& p) { fs::remove(p); }, FileChange::none},
  };
  for (const Case& c : cases) {
    TemporaryFolder folder;
    const fs::path path = folder.path() / "in.dat";
    writeFile(path, "THERMO\nEND\n");
    fs::last_write_time(path, fs::last_write_time(path) - std::chrono::hours(1));
    const FileStamp before = stampOf(path.string());
    EXPECT_TRUE(before.regular);
    c.touch(path);
    EXPECT_EQ(changeSince(before, path.string()), c.expected) << c.what;
  }
#ifndef _WIN32
  // A pipe has no size to compare: it is never taken for changed.
  TemporaryFolder folder;
  const fs::path pipe = folder.path() / "pipe";
  ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
  const FileStamp before = stampOf(pipe.string());
  EXPECT_FALSE(before.regular);
  EXPECT_EQ(changeSince(before, pipe.string()), FileChange::none);
#endif
}

}  // namespace
}  // namespace varnel::testing
