#include "check/file_text.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <deque>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#ifndef _WIN32
#include <sys/stat.h>
#endif

#include "check/record_lines.h"
#include "test_support.h"
#include "text/line_helpers.h"

namespace varnel {
namespace {

using testing::TemporaryFolder;
using testing::writeFile;

// Hands on everything a TextBuffer gives, read in pieces of an odd size so
// that the pieces straddle its windows.
template <typename Take>
void readThrough(const FileText& text, Take take) {
  TextBuffer buffer(text);
  std::istream input(&buffer);
  std::vector<char> piece(7777);
  while (input.read(piece.data(), static_cast<std::streamsize>(piece.size())),
         input.gcount() > 0) {
    take(std::string_view(piece.data(),
                          static_cast<std::size_t>(input.gcount())));
  }
}

std::string readThrough(const FileText& text) {
  std::string all;
  readThrough(text, [&all](std::string_view piece) { all += piece; });
  return all;
}

// The lines readDataLine gives, read from bytes in memory; the texts are
// kept in held.
std::deque<std::string> held;
std::vector<NumberedLine> dataLines(const std::string& bytes) {
  std::istringstream input(bytes);
  LineSource source(input);
  std::vector<NumberedLine> lines;
  std::string line;
  while (readDataLine(source, line) == 0) {
    lines.push_back({source.linesRead(), held.emplace_back(line)});
  }
  return lines;
}

// A text longer than three of TextBuffer's windows, of lines of many
// lengths, with carriage returns, tabs, comments and a last line without a
// line feed.
std::string longText() {
  std::string text;
  for (std::size_t i = 0; text.size() < 3 * FileText::releaseStep + 12345;
       ++i) {
    text += std::string(i % 97, static_cast<char>('a' + i % 26));
    text += i % 5 == 0 ? "\t!x\r\n" : i % 7 == 0 ? "\n\n" : "\n";
  }
  return text + "last";
}

// The mapped file is read as its bytes read from a stream: the same bytes
// through a TextBuffer, the same lines by number and by walk, the same
// significant lines.
TEST(FileText, AMappedFileReadsAsTheStreamDoes) {
#ifdef _WIN32
  GTEST_SKIP() << "files are not mapped here";
#endif
  const std::vector<std::string> cases = {
      "a",
      "a\n",
      "\n\n\n",
      "THERMO\r\n   300.000  1000.000  5000.000\r\n\r\n",
      "no line feed at the end\n\tx",
      "\t\n\t\t\r\n\nx\t\t\n\t",
      std::string(FileText::lineHoldLimit, 'x') + "\n" +
          std::string(FileText::lineHoldLimit, 'y'),
      longText(),
  };
  TemporaryFolder folder;
  const std::string path = (folder.path() / "text.dat").string();
  for (const std::string& bytes : cases) {
    SCOPED_TRACE(bytes.substr(0, 40));
    writeFile(path, bytes);
    FileText mapped;
    ASSERT_EQ(mapped.mapFile(path), 0);
    FileText plain;
    std::ifstream file(path, std::ios::binary);
    ASSERT_EQ(plain.readAll(file), 0);

    EXPECT_EQ(mapped.bytes(), plain.bytes());
    EXPECT_EQ(readThrough(mapped), bytes);
    EXPECT_EQ(mapped.cutLines(), 0u);
    ASSERT_EQ(mapped.lineCount(), plain.lineCount());
    std::size_t walked = 0;
    mapped.forEachLine(1, [&](std::size_t n, std::string_view line) {
      EXPECT_EQ(n, ++walked);
      EXPECT_EQ(line, plain.line(n)) << "line " << n;
      EXPECT_EQ(mapped.line(n), plain.line(n)) << "line " << n;
      return true;
    });
    EXPECT_EQ(walked, plain.lineCount());
    EXPECT_EQ(mapped.line(plain.lineCount() + 1), "");

    // The lines that hold a tab, against a look at every line.
    std::vector<std::size_t> tabs;
    for (std::size_t n = 1; n <= plain.lineCount(); ++n) {
      if (plain.line(n).find('\t') != std::string_view::npos) {
        tabs.push_back(n);
      }
    }
    EXPECT_EQ(mapped.tabLines(), tabs);
    EXPECT_EQ(plain.tabLines(), tabs);

    // The significant lines are those readDataLine gives, from the first
    // line and from the third.
    std::vector<NumberedLine> expected;
    for (const std::size_t from : {1, 3}) {
      const SignificantLines a = mapped.significantLinesFrom(from);
      const SignificantLines b = plain.significantLinesFrom(from);
      ASSERT_EQ(a.lines.size(), b.lines.size());
      for (std::size_t i = 0; i < a.lines.size(); ++i) {
        EXPECT_EQ(a.lines[i].number, b.lines[i].number);
        EXPECT_EQ(a.lines[i].text, b.lines[i].text);
      }
      if (from == 1) {
        expected = dataLines(bytes);
        EXPECT_EQ(a.lines.size(), expected.size());
        for (std::size_t i = 0; i < a.lines.size() && i < expected.size();
             ++i) {
          EXPECT_EQ(a.lines[i].number, expected[i].number);
          EXPECT_EQ(a.lines[i].text, expected[i].text);
        }
      } else {
        std::erase_if(expected, [](const NumberedLine& line) {
          return line.number < 3;
        });
        ASSERT_EQ(a.lines.size(), expected.size());
        for (std::size_t i = 0; i < a.lines.size(); ++i) {
          EXPECT_EQ(a.lines[i].number, expected[i].number);
        }
      }
    }
  }
}

// Indexed in parts on several threads, a mapped file has the index of one
// pass: parts that end inside a line, on its line feed or just after it,
// parts without a line start, lines with a tab on either side of a cut.
TEST(FileText, AFileIndexedInPartsHasTheIndexOfOnePass) {
#ifdef _WIN32
  GTEST_SKIP() << "files are not mapped here";
#endif
  const std::vector<std::string> cases = {
      "a",
      "\n\n\n",
      "ab\tc\ndef\n\t\n\nxyz\t",
      "THERMO\r\n   300.000  1000.000  5000.000\r\n\r\n\tEND\n",
      std::string(300, 'x') + "\n" + std::string(5, 'y') + "\t\n",
      longText(),
  };
  TemporaryFolder folder;
  const std::string path = (folder.path() / "text.dat").string();
  for (const std::string& bytes : cases) {
    writeFile(path, bytes);
    FileText whole;
    ASSERT_EQ(whole.mapFile(path), 0);
    for (const std::size_t part : {1, 2, 3, 5, 64, 1000, 70000}) {
      // A part of a byte or two on the long text alone would be a million.
      if (part < 3 && bytes.size() > 1000) continue;
      SCOPED_TRACE(bytes.substr(0, 20) + ", parts of " + std::to_string(part));
      FileText parts;
      ASSERT_EQ(parts.mapFile(path, 3, part), 0);
      ASSERT_EQ(parts.lineCount(), whole.lineCount());
      EXPECT_EQ(parts.tabLines(), whole.tabLines());
      // Each line looked up alone, from the nearest checkpoint.
      for (std::size_t n = 1; n <= whole.lineCount(); ++n) {
        ASSERT_EQ(parts.line(n), whole.line(n)) << "line " << n;
      }
    }
  }

  // A line too long to hold is found whichever part it starts in or
  // crosses.
  const std::string tooLong(FileText::lineHoldLimit + 1, 'x');
  for (const std::string& bytes :
       {"THERMO\n" + tooLong + "\nEND\n", "THERMO\n" + tooLong,
        tooLong + "\nEND\n"}) {
    writeFile(path, bytes);
    for (const std::size_t part : {3, 1000, 40000}) {
      FileText text;
      EXPECT_EQ(text.mapFile(path, 4, part), -1) << "parts of " << part;
    }
  }
}

// What cannot be mapped is left to the stream: a line the stream would
// cut, an empty file, a folder, a pipe.
TEST(FileText, WhatCannotBeMappedIsLeftToTheStream) {
  TemporaryFolder folder;
  const std::string path = (folder.path() / "long.dat").string();
  writeFile(path, "THERMO\n" + std::string(FileText::lineHoldLimit + 1, 'x'));
  FileText text;
  EXPECT_EQ(text.mapFile(path), -1);
  EXPECT_EQ(text.lineCount(), 0u);
  std::ifstream file(path, std::ios::binary);
  ASSERT_EQ(text.readAll(file), 0);
  EXPECT_EQ(text.cutLines(), 1u);
  EXPECT_EQ(text.firstCutLine(), 2u);
  EXPECT_EQ(text.line(2).size(), FileText::lineHoldLimit);

  // The long line between others, and just too long at the end.
  writeFile(path, "THERMO\n" + std::string(FileText::lineHoldLimit + 1, 'x') +
                      "\nEND\n");
  EXPECT_EQ(text.mapFile(path), -1);
  writeFile(path, std::string(FileText::lineHoldLimit, 'x') + "\n" +
                      std::string(FileText::lineHoldLimit + 1, 'x'));
  EXPECT_EQ(text.mapFile(path), -1);

  writeFile(path, "");
  EXPECT_EQ(text.mapFile(path), -1);
  EXPECT_EQ(text.mapFile(folder.path().string()), -1);
  EXPECT_EQ(text.mapFile((folder.path() / "absent").string()), -1);
#ifndef _WIN32
  // A named pipe without a writer: opened to be mapped, it must not wait.
  const std::string pipe = (folder.path() / "pipe").string();
  ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
  EXPECT_EQ(text.mapFile(pipe), -1);
#endif
}

// Holding whole lines, as the converter does, a file maps whatever the
// length of its lines and a stream keeps them whole: mapped or read, the
// same bytes and lines; released, nothing.
TEST(FileText, WholeLinesAreHeldWholeMappedOrRead) {
  const std::string tooLong(FileText::lineHoldLimit + 1, 'x');
  TemporaryFolder folder;
  const std::string path = (folder.path() / "text.dat").string();
  for (const std::string& bytes :
       {std::string("THERMO\n"), std::string("no feed at the end"),
        std::string("a\r\nb\n\nc"), "THERMO\n" + tooLong + "\nEND\n",
        longText()}) {
    SCOPED_TRACE(bytes.substr(0, 20));
    writeFile(path, bytes);
    FileText streamed(FileText::wholeLines);
    std::istringstream input(bytes);
    ASSERT_EQ(streamed.readAll(input, bytes.size()), 0);
    EXPECT_EQ(streamed.bytes(), bytes);
    EXPECT_EQ(streamed.cutLines(), 0u);
#ifndef _WIN32
    FileText mapped(FileText::wholeLines, false);
    ASSERT_EQ(mapped.mapFile(path, 4, 1000), 0);
    ASSERT_EQ(mapped.bytes(), bytes);
    ASSERT_EQ(mapped.lineCount(), streamed.lineCount());
    LineCursor cursor(mapped);
    for (std::size_t n = 0; n <= streamed.lineCount() + 1; ++n) {
      ASSERT_EQ(cursor.line(n), streamed.line(n)) << "line " << n;
    }
    mapped.release();
    EXPECT_TRUE(mapped.bytes().empty());
    EXPECT_EQ(mapped.lineCount(), 0u);
#endif
  }
}

// Resident memory of this process in KiB, or -1 where it cannot be told.
long residentKiB() {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line)) {
    if (line.rfind("VmRSS:", 0) == 0) return std::stol(line.substr(6));
  }
  return -1;
}

// A pass over a mapped file through a TextBuffer or a walk of its lines
// keeps no more than a few windows of it resident, not the file.
TEST(FileText, PassesOverAMappedFileGiveItsPagesBack) {
#ifdef _WIN32
  // Wine shows the host's /proc, but files are not mapped here.
  GTEST_SKIP() << "files are not mapped here";
#endif
  if (residentKiB() < 0) GTEST_SKIP() << "no /proc/self/status here";
  TemporaryFolder folder;
  const std::string path = (folder.path() / "large.dat").string();
  {
    std::ofstream file(path, std::ios::binary);
    const std::string line(79, 'x');
    for (std::size_t written = 0; written < (64u << 20); written += 80) {
      file << line << '\n';
    }
  }
  const long before = residentKiB();
  FileText text;
  ASSERT_EQ(text.mapFile(path), 0);
  const long indexed = residentKiB();
  std::size_t bytes = 0;
  readThrough(text,
              [&bytes](std::string_view piece) { bytes += piece.size(); });
  EXPECT_EQ(bytes, text.bytes().size());
  const long read = residentKiB();
  std::size_t lines = 0;
  text.forEachLine(1, [&lines](std::size_t, std::string_view) {
    ++lines;
    return true;
  });
  EXPECT_EQ(lines, text.lineCount());
  const long walked = residentKiB();
  // The line starts alone are 3.2 MiB; the file is 64 MiB.
  const long bound = 16 * 1024;
  EXPECT_LT(indexed - before, bound);
  EXPECT_LT(read - before, bound);
  EXPECT_LT(walked - before, bound);
}

// A cursor gives the lines of FileText::line in any order of looks: one
// after another, back, far ahead, past the end.
TEST(LineCursor, LooksInAnyOrderGiveTheLines) {
  std::string bytes;
  for (std::size_t i = 0; i < 300; ++i) bytes += std::to_string(i) + "\n";
  bytes += "last";
  FileText text;
  text.assign(bytes);
  ASSERT_EQ(text.lineCount(), 301u);
  auto expected = [](std::size_t n) {
    return n == 301 ? std::string("last") : std::to_string(n - 1);
  };
  LineCursor cursor(text);
  for (const std::size_t n :
       {1, 2, 3, 64, 65, 66, 2, 200, 130, 129, 128, 301, 1, 300, 299, 65}) {
    EXPECT_EQ(cursor.line(n), expected(n)) << n;
    EXPECT_EQ(text.line(n), expected(n)) << n;
  }
  EXPECT_EQ(cursor.line(0), "");
  EXPECT_EQ(cursor.line(302), "");
  EXPECT_EQ(cursor.line(64), expected(64));
}

// A record's lines come back as given, whether they follow one another or
// not.
TEST(RecordLines, LinesComeBackAsGiven) {
  const std::vector<std::vector<std::size_t>> cases = {
      {}, {7}, {3, 4, 5, 6}, {3, 5, 6, 7}, {10, 11, 13}, {2, 1}};
  for (const std::vector<std::size_t>& lines : cases) {
    const RecordLines held(lines);
    ASSERT_EQ(held.size(), lines.size());
    EXPECT_EQ(held.empty(), lines.empty());
    const std::vector<std::size_t> walked(held.begin(), held.end());
    EXPECT_EQ(walked, lines);
    if (!lines.empty()) {
      EXPECT_EQ(held.front(), lines.front());
      EXPECT_EQ(held.back(), lines.back());
    }
  }
}

}  // namespace
}  // namespace varnel
