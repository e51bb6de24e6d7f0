#include "text/line_helpers.h"
#include "text/number_parsing.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <fstream>
#include <limits>
#include <sstream>
#include <stdexcept>
#include <streambuf>
#include <string>
#include <utility>
#include <vector>

#include "test_support.h"

namespace varnel {
namespace {

using namespace std::string_literals;  // "...\0..."s keeps embedded NULs

// Block sizes from one byte upwards, so that lines, CR LF pairs and control
// runs straddle buffer boundaries, and the default block.
const std::size_t blockSizes[] = {1, 2, 3, 4, 7, 1 << 16};

using Reader = int (*)(LineSource&, std::string&);

// Every line the reader delivers until it reports the end, which must then
// stay reported.
std::vector<std::string> readAll(const std::string& bytes, Reader reader,
                                 std::size_t blockSize) {
  std::istringstream stream(bytes);
  LineSource source(stream, blockSize);
  std::vector<std::string> lines;
  std::string line = "left over";
  while (reader(source, line) == 0) {
    lines.push_back(line);
    if (lines.size() > bytes.size() + 1) break;  // would loop forever
  }
  EXPECT_EQ(reader(source, line), -1);
  return lines;
}

struct LineCase {
  std::string bytes;
  std::vector<std::string> lines;
};

TEST(ReadRawLine, SplitsAtLineFeedsAndDropsControlBytes) {
  const LineCase cases[] = {
      {"", {}},
      {"\n", {""}},
      {"\n\n", {"", ""}},
      {"abc", {"abc"}},  // last line without a line feed
      {"abc\n", {"abc"}},  // a final line feed makes no extra empty line
      {"abc\ndef", {"abc", "def"}},
      {"  THERMO  \n", {"  THERMO  "}},  // blanks kept
      {"a\r\nb\r\n\r\nd", {"a", "b", "", "d"}},
      {"A\tB\n", {"AB"}},  // a tab vanishes, it is not expanded
      {"x\x01\x1f\x7f\0y\n"s, {"xy"}},
      {"\x1a" "after\n", {"after"}},  // Ctrl-Z is no end of file
      {"\xc3\xa9\x80\xff\n", {"\xc3\xa9\x80\xff"}},  // high bytes are kept
      {"abc\n\r", {"abc"}},    // control bytes alone at the end: no line
      {"abc\n\r\n", {"abc", ""}},
      {"\r\r\r", {}},
  };
  for (std::size_t blockSize : blockSizes) {
    for (const LineCase& c : cases) {
      EXPECT_EQ(readAll(c.bytes, readRawLine, blockSize), c.lines)
          << "block " << blockSize << ", input \"" << c.bytes << "\"";
    }
  }
}

// Bytes in memory read as the same bytes through a stream, and the bytes
// read so far end each line delivered where its line feed does.
TEST(ReadRawLine, BytesInMemoryReadAsAStream) {
  for (const std::string& bytes :
       {""s, "\n"s, "abc"s, "a\r\nb\n\nd"s, "x\x01\0y\n\r"s, "\r\r"s,
        "THERMO\n   300.000\n! note\n\tEND"s}) {
    std::istringstream stream(bytes);
    LineSource streamed(stream, 3);
    LineSource held{std::string_view(bytes)};
    std::string fromStream;
    std::string fromMemory;
    for (;;) {
      const int got = streamed.readRawLine(fromStream);
      ASSERT_EQ(held.readRawLine(fromMemory), got) << bytes;
      ASSERT_EQ(held.bytesRead(), streamed.bytesRead()) << bytes;
      if (got != 0) break;
      EXPECT_EQ(fromMemory, fromStream);
      EXPECT_EQ(held.linesRead(), streamed.linesRead());
      const std::size_t end = held.bytesRead();
      EXPECT_TRUE(end == bytes.size() || bytes[end - 1] == '\n') << bytes;
    }
    EXPECT_EQ(held.bytesRead(), bytes.size());
  }
}

TEST(ReadRawLine, CarriageReturnLineFeedReadsLikeLineFeed) {
  const std::string unix = "THERMO\n   300.000  1000.000  5000.000\n\nEND";
  const std::string dos =
      "THERMO\r\n   300.000  1000.000  5000.000\r\n\r\nEND\r\n";
  for (std::size_t blockSize : blockSizes) {
    EXPECT_EQ(readAll(dos, readRawLine, blockSize),
              readAll(unix, readRawLine, blockSize));
  }
}

TEST(ReadDataLine, SkipsBlankAndCommentLinesAndKeepsBlanks) {
  const LineCase cases[] = {
      {"\n   \n! comment\n   ! indented comment\nTHERMO\n", {"THERMO"}},
      {"   THERMO  \n", {"   THERMO  "}},  // eleven characters, untrimmed
      {"CO ! carbon monoxide\n", {"CO ! carbon monoxide"}},
      {"\t! tab before the mark\n", {}},
      {"\x01\x02\r\n  \t \nx", {"x"}},  // controls only, then blanks only
      {"A\tB", {"AB"}},
      {"one\n\n! c\ntwo", {"one", "two"}},
      {"\n  \n!\n   !x\n", {}},  // nothing significant: the end at once
      {"", {}},
  };
  for (std::size_t blockSize : blockSizes) {
    for (const LineCase& c : cases) {
      EXPECT_EQ(readAll(c.bytes, readDataLine, blockSize), c.lines)
          << "block " << blockSize << ", input \"" << c.bytes << "\"";
    }
  }
}

// Each data line comes with its physical line number: blank, comment and
// control-only lines count, a last line without a line feed counts, and a
// final run of control bytes without one does not make a line.
TEST(ReadDataLine, NumbersLinesOverThePhysicalLines) {
  const struct {
    std::string bytes;
    std::vector<std::size_t> numbers;
    std::size_t total;
  } cases[] = {
      {"a\n\n! c\n  \nb\r\nc", {1, 5, 6}, 6},
      {"\r\n\x01\nTHERMO\n", {3}, 3},
      {"x\n\r", {1}, 1},
      {"", {}, 0},
  };
  for (std::size_t blockSize : blockSizes) {
    for (const auto& c : cases) {
      std::istringstream stream(c.bytes);
      LineSource source(stream, blockSize);
      std::vector<std::size_t> numbers;
      std::string line;
      while (readDataLine(source, line) == 0) {
        numbers.push_back(source.linesRead());
      }
      EXPECT_EQ(numbers, c.numbers) << "block " << blockSize;
      EXPECT_EQ(source.linesRead(), c.total) << "block " << blockSize;
    }
  }
}

// Serves its text, then fails as a device would: the stream buffer throws,
// which the stream turns into its bad state.
class FailingBuffer : public std::streambuf {
 public:
  explicit FailingBuffer(std::string text) : text_(std::move(text)) {
    setg(text_.data(), text_.data(), text_.data() + text_.size());
  }

 protected:
  int_type underflow() override { throw std::runtime_error("read error"); }

 private:
  std::string text_;
};

// The bytes of the block in flight when the error strikes may be lost; what
// is delivered is the start of the input, and then the input has ended.
TEST(ReadRawLine, ReadErrorEndsTheInputWithoutLooping) {
  const std::string text = "first\nsecond";
  for (std::size_t blockSize : blockSizes) {
    SCOPED_TRACE(blockSize);
    FailingBuffer buffer(text);
    std::istream stream(&buffer);
    LineSource source(stream, blockSize);
    std::string delivered;  // the lines joined by line feeds
    std::string line;
    int calls = 0;
    while (readRawLine(source, line) == 0 && ++calls < 10) {
      if (calls > 1) delivered += '\n';
      delivered += line;
    }
    EXPECT_LT(calls, 3);
    EXPECT_TRUE(text.starts_with(delivered)) << delivered;
    EXPECT_EQ(readRawLine(source, line), -1);
    EXPECT_EQ(readDataLine(source, line), -1);
  }
}

TEST(ReadRawLine, FailedStreamOrDirectoryIsAnEmptyInput) {
  std::istringstream failed("THERMO\n");
  failed.setstate(std::ios::failbit);
  LineSource failedSource(failed);
  std::string line;
  EXPECT_EQ(readRawLine(failedSource, line), -1);
  EXPECT_EQ(readDataLine(failedSource, line), -1);

  testing::TemporaryFolder folder;
  std::ifstream directory(folder.path(), std::ios::binary);
  LineSource directorySource(directory);
  EXPECT_EQ(readRawLine(directorySource, line), -1);
  EXPECT_EQ(readDataLine(directorySource, line), -1);
}

TEST(TrimBlanks, RemovesOnlyOuterSpaces) {
  struct Case {
    std::string text;
    std::string trimmed;
  };
  const Case cases[] = {
      {"", ""},          {"      ", ""},       {"  a b  ", "a b"},
      {"abc", "abc"},    {" a", "a"},          {"a ", "a"},
      {"\tx\t", "\tx\t"},  // only 0x20 is a blank
  };
  for (const Case& c : cases) {
    const std::string argument = c.text;
    EXPECT_EQ(std::string(trimBlanks(argument)), c.trimmed) << c.text;
    EXPECT_EQ(argument, c.text);
  }
}

TEST(ToUpperCopy, RaisesOnlyAsciiLetters) {
  EXPECT_EQ(toUpperCopy("cl"), "CL");
  EXPECT_EQ(toUpperCopy("aZz09+-.( )"), "AZZ09+-.( )");
  EXPECT_EQ(toUpperCopy("`{@["), "`{@[");  // neighbours of the letter ranges
  EXPECT_EQ(toUpperCopy("\xe9\xff\x80\xe0"), "\xe9\xff\x80\xe0");
  EXPECT_EQ(toUpperCopy(""), "");
}

TEST(CutField, TakesWhatTheLineHolds) {
  const std::string line = "abcdef";
  EXPECT_EQ(cutField(line, 1, 3), "abc");
  EXPECT_EQ(cutField(line, 6, 1), "f");
  EXPECT_EQ(cutField(line, 5, 4), "ef");  // the line ends inside the field
  EXPECT_EQ(cutField(line, 7, 2), "");    // ... or before it
  EXPECT_EQ(cutField(line, 0, 2), "");
  EXPECT_EQ(cutField(line, 2, 0), "");
  EXPECT_EQ(cutField(line, SIZE_MAX, SIZE_MAX), "");
  EXPECT_EQ(cutField(line, 3, SIZE_MAX), "cdef");
}

struct RealCase {
  std::string field;
  double value;
};

void expectParses(const RealCase& c) {
  const double value = parseReal(c.field);
  EXPECT_EQ(value, c.value) << '"' << c.field << '"';
  EXPECT_EQ(std::signbit(value), std::signbit(c.value)) << '"' << c.field << '"';
}

TEST(ParseReal, ReadsTheLeadingNumber) {
  const RealCase cases[] = {
      {"1.5D+03", 1500.0},
      {"1.5d+03", 1500.0},
      {"2.5D-01", 0.25},
      {"1.5E3", 1500.0},
      {"1.5e-3", 0.0015},
      {"  -2.5", -2.5},
      {"\t3.25", 3.25},
      {" +6.02214076D+23", 6.02214076e23},
      {"+7", 7.0},
      {"-.5", -0.5},
      {"5.", 5.0},
      {"00012.5", 12.5},
      {"-0", -0.0},
      {"  -2.5   ", -2.5},
      {"12ABC", 12.0},  // what follows the number is ignored
      {"1.2.3", 1.2},
      {"1,5", 1.0},     // the decimal point is '.' only
      {"12 34", 12.0},
      {"1.5 E3", 1.5},
      {"1.0D 03", 1.0},
      {"1.5EE3", 1.5},
      {"1.5E3.7", 1500.0},
      {"1.5E3E2", 1500.0},
      {"1.5E", 1.5},
      {"1.5E+", 1.5},
      {"1.5D-", 1.5},
      {"1d", 1.0},
  };
  for (const RealCase& c : cases) expectParses(c);
}

TEST(ParseReal, FieldWithoutANumberIsZero) {
  const RealCase cases[] = {
      {"", 0.0},     {"      ", 0.0}, {"ABC", 0.0},   {".", 0.0},
      {"-", 0.0},    {"+-1", 0.0},    {"-.E5", 0.0},  {"E5", 0.0},
      {"d5", 0.0},   {"D+03", 0.0},   {"inf", 0.0},   {"-inf", 0.0},
      {"INFINITY", 0.0}, {"nan", 0.0}, {"NaN(1)", 0.0},
      {"0x1A", 0.0},  // the 0 before the x is all there is
      {"0x1p3", 0.0}, {"-0x10", -0.0},
  };
  for (const RealCase& c : cases) expectParses(c);
}

// Fortran writes an exponent without its letter when it has three digits or
// to save a column: a sign with digits right after the mantissa.
TEST(ParseReal, FortranExponentWithoutLetter) {
  const RealCase cases[] = {
      {"1.48308754-03", 0.00148308754},
      {"-1.48308754-03", -0.00148308754},
      {"1.48308754D-03", 0.00148308754},
      {"2.5+2", 250.0},
      {"6.0221+023", 6.0221e23},
      {"3-2-1", 0.03},
      {"1.5-", 1.5},  // a sign without a digit ends the number
      {"1.5+", 1.5},
      {"1.5- 3", 1.5},
      {"1.5-E3", 1.5},
      {"1.5 -03", 1.5},  // not right after the mantissa
  };
  for (const RealCase& c : cases) expectParses(c);
}

TEST(ParseReal, OutOfRangeBehavesAsStrtod) {
  const double infinity = std::numeric_limits<double>::infinity();
  const double smallest = std::numeric_limits<double>::denorm_min();
  const std::string zeros(400, '0');
  const RealCase cases[] = {
      {"200.0000e350", infinity},
      {"-1e400", -infinity},
      {"1D309", infinity},
      {"1.7976931348623157e308", std::numeric_limits<double>::max()},
      {"1.7976931348623159e308", infinity},  // rounds past the largest
      {"1e99999999999999999999", infinity},
      {"1" + zeros, infinity},  // overflow from the digits alone
      {"-0.00001" + zeros + "1e405", -infinity},
      {"1e-400", 0.0},
      {"-1e-400", -0.0},
      {"0.0001e-99999999999999999999", 0.0},
      {"0." + zeros + "1", 0.0},
      {"0e999999999", 0.0},
      {"1e-310", 1e-310},  // subnormal, correctly rounded
      {"4.9e-324", smallest},
      {"3e-324", smallest},
      {"2e-324", 0.0},      // below half the smallest subnormal
      {"1" + zeros + "e-400", 1.0},
      {"0." + zeros + "1e401", 1.0},
  };
  for (const RealCase& c : cases) expectParses(c);
}

TEST(ParseReal, LongMantissasAreCorrectlyRounded) {
  const double one = 1.0;
  const double aboveOne = std::nextafter(1.0, 2.0);
  const RealCase cases[] = {
      {"9007199254740993", 9007199254740992.0},  // tie, to even
      {"9007199254740993.00000000000000000000001", 9007199254740994.0},
      {"1.00000000000000011102230246251565404236316680908203125", one},
      {"1.00000000000000011102230246251565404236316680908203126", aboveOne},
      {"1.00000000000000011102230246251565404236316680908203125e0", one},
      {"2.2250738585072011e-308", 2.2250738585072011e-308},
      {"0.1000000000000000055511151231257827021181583404541015625", 0.1},
      {"12345678901234567890123456789", 12345678901234567890123456789.0},
      {"0.30000000000000004", 0.30000000000000004},
  };
  for (const RealCase& c : cases) expectParses(c);
}

TEST(ParseInteger, ReadsTheLeadingDecimalAndSaturates) {
  const std::int32_t maximum = std::numeric_limits<std::int32_t>::max();
  const std::int32_t minimum = std::numeric_limits<std::int32_t>::min();
  struct Case {
    std::string text;
    std::int32_t value;
  };
  const Case cases[] = {
      {"42", 42},
      {"-7", -7},
      {"+5", 5},
      {"  20", 20},
      {"007", 7},
      {"12abc", 12},
      {"1.9", 1},
      {"", 0},
      {"-", 0},
      {"+-3", 0},
      {"abc", 0},
      {"0x1F", 0},
      {"2147483647", maximum},
      {"2147483648", maximum},
      {"99999999999999999999999999", maximum},
      {"-2147483648", minimum},
      {"-2147483649", minimum},
      {"-99999999999999999999999999", minimum},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(parseInteger(c.text), c.value) << '"' << c.text << '"';
  }
}

}  // namespace
}  // namespace varnel
