#include "convert/file_text.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "test_support.h"

namespace varnel {
namespace {

using testing::TemporaryFolder;
using testing::writeFile;

// A file read in parts on threads, or mapped, holds what the stream read
// holds: the same bytes and the same lines, whether or not a line crosses
// a part.
TEST(FileText, AFileReadInPartsHoldsWhatTheStreamReadHolds) {
#if defined(_WIN32)
  GTEST_SKIP() << "files are read as streams on this system";
#endif
  // Over 8 MiB, so that lines cross the parts of readFile.
  std::string large;
  for (int i = 0; large.size() < (std::size_t{17} << 20); ++i) {
    large += "line " + std::to_string(i) + (i % 3 == 0 ? "\r\n" : "\n");
    if (i % 1000 == 0) large += "\n\n";
  }
  TemporaryFolder folder;
  for (const std::string& bytes :
       {std::string("THERMO\n"), std::string("no feed at the end"),
        std::string("\n\n\n"), std::string("a\r\nb\n\nc"), large,
        large + "tail"}) {
    for (const bool map : {false, true}) {
      SCOPED_TRACE(map ? "mapped" : "read");
      const auto path = folder.path() / "text.dat";
      writeFile(path, bytes);
      FileText read;
      ASSERT_EQ(read.readFile(path.string(), 4, map), 0);
      std::istringstream input(bytes);
      FileText streamed;
      ASSERT_EQ(streamed.readAll(input, bytes.size()), 0);
      ASSERT_EQ(read.bytes(), bytes);
      ASSERT_EQ(read.lineCount(), streamed.lineCount());
      for (std::size_t n = 0; n <= streamed.lineCount() + 1; ++n) {
        ASSERT_EQ(read.line(n), streamed.line(n)) << "line " << n;
      }
      read.release();
      EXPECT_TRUE(read.bytes().empty());
      EXPECT_EQ(read.lineCount(), 0u);
    }
  }
}

TEST(FileText, WhatIsNoRegularFileIsLeftToTheStreamRead) {
  TemporaryFolder folder;
  writeFile(folder.path() / "empty.dat", "");
  FileText text;
  EXPECT_EQ(text.readFile((folder.path() / "empty.dat").string(), 2), -1);
  EXPECT_EQ(text.readFile((folder.path() / "missing.dat").string(), 2), -1);
  EXPECT_EQ(text.readFile(folder.path().string(), 2), -1);
  EXPECT_EQ(text.readFile((folder.path() / "empty.dat").string(), 2, true),
            -1);
  EXPECT_EQ(text.readFile(folder.path().string(), 2, true), -1);
  EXPECT_TRUE(text.bytes().empty());
}

}  // namespace
}  // namespace varnel
