#include "readers/parallel_reader.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <filesystem>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "reader_trace.h"
#include "readers/thermo_reader.h"
#include "test_support.h"

namespace varnel {
namespace {

using testing::readingOf;

// Compares every jobs from 1 to 8 and several region sizes, down to a byte,
// with the plain reader, with and without a sink.
void expectSameAsPlain(const std::string& text, FileForm form) {
  for (const bool withSink : {true, false}) {
    const std::string plain = readingOf(text, form, nullptr, withSink);
    ASSERT_EQ(plain.find(": wrong"), std::string::npos) << plain;
    for (unsigned jobs = 1; jobs <= 8; ++jobs) {
      for (const std::size_t region : {1, 13, 80, 333, 4096}) {
        ParallelReadOptions options;
        options.jobs = jobs;
        options.regionBytes = region;
        ASSERT_EQ(readingOf(text, form, &options, withSink), plain)
            << "jobs " << jobs << " region " << region << " sink "
            << withSink << " text:\n"
            << text;
      }
    }
  }
}

const std::string oldHead = testing::oldFormHead();

std::string oldRecord(const std::string& name, const std::string& numbers =
                                                    "1234") {
  std::array<std::string, 4> lines = testing::unitOldFormLines(name);
  // The remark differs from record to record: a record with a blank name
  // keeps the one before it.
  lines[0].replace(18, std::min<std::size_t>(6, name.size()), name);
  std::string text;
  for (std::size_t line = 0; line < lines.size(); ++line) {
    // Column 80 of each line as asked, to mislead a guess.
    lines[line].back() = numbers[line];
    text += lines[line] + "\n";
  }
  return text;
}

const std::string newHead = testing::newFormHead();

// A record whose interval count column holds intervals; it has that many
// intervals when the count is 1 to 3, and one otherwise.
std::string newRecord(const std::string& name, char termCount = '7',
                      char intervals = '1') {
  const std::size_t written =
      intervals >= '1' && intervals <= '3' ? intervals - '0' : 1;
  return testing::sampleNewFormRecord(name, "r" + name, termCount, intervals,
                                      written);
}

std::string withCrLf(const std::string& text) {
  std::string out;
  for (const char c : text) {
    if (c == '\n') out += '\r';
    out += c;
  }
  return out;
}

TEST(ParallelReader, OldFormTextsReadAsThePlainReaderReadsThem) {
  const std::string body = oldRecord("N2") + "\n! between\n   \n" +
                           oldRecord("O2", "1224") + oldRecord("N2") +
                           oldRecord(" ") + oldRecord("AR", "4321") +
                           oldRecord("CO2") + "\t!\x01 tab comment\n" +
                           oldRecord("H2O", "1111") + oldRecord("O2");
  const std::vector<std::string> texts = {
      oldHead + body,
      oldHead + body + "END\n" + oldRecord("AFTER"),
      oldHead + oldRecord("A") + "end of it\n" + body,
      withCrLf(oldHead + body + "END\n"),
      // A record running past the end, and one cut by the end of the text
      // inside a line.
      oldHead + body + oldRecord("CUT").substr(0, 170),
      oldHead + body + oldRecord("CUT").substr(0, 100),
      // Control bytes inside the records' lines, and no final line feed.
      oldHead + "\x7f" + body + "\x02\n" + oldRecord("LAST").substr(0, 323),
      // No records, no head.
      oldHead,
      "THERMO\n",
      "! nothing\n\n",
      // Old records whose column-80 numbers all say 1.
      oldHead + oldRecord("X", "1111") + oldRecord("Y", "1111") + body,
  };
  for (const std::string& text : texts) {
    expectSameAsPlain(text, FileForm::oldForm);
  }
}

TEST(ParallelReader, NewFormTextsReadAsThePlainReaderReadsThem) {
  const std::string body =
      newRecord("N2") + "\n! between\n" + newRecord("O2", '5', '2') +
      newRecord("N2", '7', '3') + newRecord("") + newRecord("AR") +
      "   \n" + newRecord("CO2", '7', '2') + newRecord("O2");
  const std::vector<std::string> texts = {
      newHead + body,
      withCrLf(newHead + body + "END\n" + newRecord("AFTER")),
      newHead + newRecord("A") + "END\n" + body,
      // A term count above 8: the read stops there.
      newHead + body + newRecord("BAD", '9') + newRecord("LATER"),
      // An interval count that frames a record past the end of the text.
      newHead + body + newRecord("LONG", '7', '9'),
      // Counts that are no digits, or 0: the data line frames no intervals.
      newHead + newRecord("Z", '7', 'x') + body + newRecord("Y", '7', '0') +
          body,
      newHead + body + newRecord("CUT").substr(0, 200),
      // A name line that reads as a data line of 2 intervals.
      newHead + " 2 looks like data\n" + body,
  };
  for (const std::string& text : texts) {
    expectSameAsPlain(text, FileForm::newForm);
  }
}

// Texts of record pieces, blank and comment lines, END lines and stray
// lines mixed at random: whatever the guesses meet, the results agree.
TEST(ParallelReader, MixedTextsReadAsThePlainReaderReadsThem) {
  std::mt19937 random(2126);
  for (int round = 0; round < 40; ++round) {
    const bool newForm = round % 2 == 1;
    std::string text = newForm ? newHead : oldHead;
    const int pieces = 5 + static_cast<int>(random() % 30);
    for (int i = 0; i < pieces; ++i) {
      // Names S0 to S6, and blank ones.
      std::string name = std::to_string(random() % 8);
      name.insert(name.begin(), 'S');
      if (name == "S7") name = " ";
      switch (random() % 10) {
        case 0:
          text += "\n";
          break;
        case 1:
          text += " ! comment\r\n";
          break;
        case 2:
          if (random() % 4 == 0) text += "END\n";
          break;
        case 3:
          text += newForm ? " 3 x\n" : "stray line" + std::string(69, ' ') +
                                           "1\n";
          break;
        case 4: {
          // Another phase, which a blank name after it keeps.
          std::string record =
              newForm ? newRecord(name, '7', '2') : oldRecord(name, "1231");
          const std::size_t phase =
              newForm ? record.find(" 0   28.0") + 1 : std::size_t{44};
          record[phase] = newForm ? '1' : 'L';
          text += record;
          break;
        }
        default:
          text += newForm ? newRecord(name) : oldRecord(name);
          break;
      }
    }
    if (random() % 3 == 0) text = withCrLf(text);
    expectSameAsPlain(text,
                      newForm ? FileForm::newForm : FileForm::oldForm);
  }
}

// A file of real records, read on every jobs with the sizes the programs
// choose, and with small regions.
TEST(ParallelReader, RealFilesReadAsThePlainReaderReadsThem) {
  struct Case {
    const char* file;
    FileForm form;
  };
  for (const Case& c : {Case{"gri30-thermo30.dat", FileForm::oldForm},
                        Case{"llnl-nc7h16-therm.dat", FileForm::oldForm},
                        Case{"nasa-thermo.inp", FileForm::newForm}}) {
    const std::filesystem::path path = testing::sharedDir() / "data" / c.file;
    if (!std::filesystem::exists(path)) {
      GTEST_SKIP() << "no shared data at " << path;
    }
    const std::string text = testing::readFile(path);
    const std::string plain = readingOf(text, c.form, nullptr, true);
    for (unsigned jobs : {2u, 3u, 8u}) {
      for (const std::size_t region : {std::size_t{0}, std::size_t{5000}}) {
        ParallelReadOptions options;
        options.jobs = jobs;
        options.regionBytes = region;
        EXPECT_EQ(readingOf(text, c.form, &options, true), plain)
            << c.file << " jobs " << jobs << " region " << region;
      }
    }
  }
}

}  // namespace
}  // namespace varnel
