#include "writers/yaml_fast_record.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "elements/element_table.h"
#include "text/number_writing.h"
#include "writers/yaml_number_text.h"
#include "writers/yaml_writer.h"

// The YAML writer's fast path against the plain way, yaml-cpp's emitter:
// whatever the fast path writes must be the emitter's bytes, and it must
// take every species but those with a text it leaves to the emitter.

namespace varnel {
namespace {

std::string byEmitter(const SpeciesRecord& record, FileForm form) {
  std::string text = "species:";
  appendYamlRecordByEmitter(text, record, form);
  return text;
}

// The fast path's text, or "(left to the emitter)".
std::string byFastPath(const SpeciesRecord& record, FileForm form) {
  std::string text = "species:";
  if (!appendYamlRecordFast(text, record, form)) {
    EXPECT_EQ(text, "species:") << "a declined species left text behind";
    return "(left to the emitter)";
  }
  return text;
}

TemperatureRange rangeOf(double tLow, double tHigh, double seed) {
  TemperatureRange range;
  range.tLow = tLow;
  range.tHigh = tHigh;
  for (std::size_t i = 0; i < range.coefficients.size(); ++i) {
    range.coefficients[i] =
        seed * std::pow(10.0, -3.0 * static_cast<double>(i));
  }
  range.enthalpyConstant = -1042.20201 * seed;
  range.entropyConstant = 3.5;
  return range;
}

SpeciesRecord species(const std::string& name, const std::string& note,
                      std::size_t ranges = 2) {
  SpeciesRecord record;
  record.name = name;
  record.remark = note;
  addElement(record.composition, 6, 1);
  addElement(record.composition, 1, 4);
  for (std::size_t i = 0; i < ranges; ++i) {
    record.ranges.push_back(rangeOf(200.0 + 800.0 * static_cast<double>(i),
                                    1000.0 + 800.0 * static_cast<double>(i),
                                    3.48335926 + static_cast<double>(i)));
  }
  return record;
}

struct TextCase {
  std::string text;
  bool fast;  // whether the fast path writes it
};

// Texts that stand as names and as notes: YAML's indicators at the start,
// inside and at the end, words a reader takes for something else, and the
// bytes the fast path leaves to the emitter.
// clang-format off
const std::vector<TextCase> textCases = {
    {"CH4", true},          {"C2H5OH", true},       {"CH2(S)", true},
    {"e-", true},           {"Ag+", true},          {"A:B", true},
    {"A: B", true},         {"A:", true},           {":A", true},
    {": A", true},          {"A#1", true},          {"A #1", true},
    {"#A", true},           {"A,B", true},          {",A", true},
    {"[A]", true},          {"A[2]", true},         {"{A}", true},
    {"A}", true},           {"-A", true},           {"- A", true},
    {"-", true},            {"?A", true},           {"? A", true},
    {"?", true},            {"*A", true},           {"A*", true},
    {"&A", true},           {"!A", true},           {"|A", true},
    {">A", true},           {"%A", true},           {"@A", true},
    {"`A", true},           {"'A'", true},          {"A'B", true},
    {"A B", true},          {"A ", true},           {" A", true},
    {"A  B", true},         {"yes", true},          {"No", true},
    {"ON", true},           {"y", true},            {"True", true},
    {"null", true},         {"Null", true},         {"NULL", true},
    {"~", true},            {"~A", true},           {".inf", true},
    {".NaN", true},         {"nan", true},          {"1e5", true},
    {"+1", true},           {"0x1F", true},         {"12:30", true},
    {"2005-01-01", true},   {"---", true},          {"...", true},
    {"<<", true},           {"=", true},            {"A|B", true},
    {"L 8/88", true},       {"121286", true},       {"", true},
    {"A\"B", false},        {"\"A\"", false},       {"A\\B", false},
    {"A\tB", false},        {"A\x7f", false},       {"\xc3\x84", false},
    {"A\nB", false},
    {"Ref-Species. Chase,1998 3/82.", true},
    {"Tsang,1985: from ref #3", true},
    {std::string(1024, 'A'), true},
    {std::string(1025, 'A'), false},
};
// clang-format on

TEST(YamlFastRecord, NamesAndNotesAsTheEmitterWritesThem) {
  for (const TextCase& text : textCases) {
    for (const bool asName : {true, false}) {
      const SpeciesRecord record = asName ? species(text.text, "VNL26")
                                          : species("CH4", text.text);
      const std::string fast = byFastPath(record, FileForm::oldForm);
      if (text.fast) {
        EXPECT_EQ(fast, byEmitter(record, FileForm::oldForm))
            << (asName ? "name " : "note ") << '"' << text.text << '"';
      } else {
        EXPECT_EQ(fast, "(left to the emitter)") << text.text;
      }
    }
  }
}

TEST(YamlFastRecord, EveryElementAndCompositionAsTheEmitterWritesThem) {
  std::vector<std::int32_t> numbers;
  for (const auto& [number, info] : elementTable.byNumber) {
    numbers.push_back(number);
  }
  // Numbers the table lacks: an empty symbol, inside and beyond the table.
  numbers.push_back(numbers.back() + 1);
  numbers.push_back(1000);
  for (const std::int32_t number : numbers) {
    SpeciesRecord record = species("X", "");
    record.composition = Composition();
    addElement(record.composition, number, 2147483647);
    EXPECT_EQ(byFastPath(record, FileForm::newForm),
              byEmitter(record, FileForm::newForm))
        << "element " << number;
  }
  SpeciesRecord none = species("X", "note");
  none.composition = Composition();
  EXPECT_EQ(byFastPath(none, FileForm::oldForm),
            byEmitter(none, FileForm::oldForm));
}

TEST(YamlFastRecord, RangesAndModelsAsTheEmitterWritesThem) {
  // No range, one, two, and more numbers in a row than the fast path's
  // buffer holds at once (thirteen bounds); NASA7 rows and NASA9 rows.
  for (const std::size_t ranges : {0, 1, 2, 12}) {
    for (const FileForm form : {FileForm::oldForm, FileForm::newForm}) {
      const SpeciesRecord record = species("CH4", "L 8/88", ranges);
      EXPECT_EQ(byFastPath(record, form), byEmitter(record, form))
          << ranges << " ranges";
    }
  }
}

// Numbers at the edges of the fast number text: zeros, whole numbers at
// the switch to scientific notation, the exact powers of ten and beyond,
// subnormals, the extremes, more digits than the fast way looks for, and
// the non-finite.
const std::vector<double> hardNumbers = {
    0.0,
    -0.0,
    1.0,
    -1.0,
    200.0,
    1000.0,
    99999.0,
    100000.0,
    999999.0,
    1e6,
    123456.7,
    1234567.8,
    0.0001,
    0.00012345,
    9.99999999e-5,
    1e-5,
    1.5e-05,
    -2.25e20,
    3.48335926,
    -6.79108658e-14,
    1.90860798e-14,
    9.999999999e-14,
    1e-13,
    1e-14,
    -1.6881146e-07,
    2.008826848e-11,
    -3.7174415e+08,
    -2.107724971e+06,
    9999999999.0,
    1e10,
    1e22,
    1e23,
    1e31,
    1e32,
    1.23456789e-35,
    1.23456789e-36,
    1.23456789e53,
    1.23456789e54,
    0.1,
    0.3,
    1.0 / 3.0,
    2.0 / 3.0,
    12345678901.0,
    1.2345678901e-5,
    std::numeric_limits<double>::denorm_min(),
    -std::numeric_limits<double>::denorm_min(),
    std::numeric_limits<double>::min(),
    2.2250738585072009e-308,
    std::numeric_limits<double>::max(),
    -std::numeric_limits<double>::max(),
    std::numeric_limits<double>::infinity(),
    -std::numeric_limits<double>::infinity(),
    std::numeric_limits<double>::quiet_NaN(),
};

std::string yamlNumber(double value) {
  char text[yamlNumberRoom];
  return std::string(text, writeYamlNumber(value, text));
}

TEST(YamlNumberText, HardNumbersAsShortestFloatText) {
  for (const double value : hardNumbers) {
    EXPECT_EQ(yamlNumber(value), shortestFloatText(value)) << value;
  }
  SpeciesRecord record = species("CH4", "", 0);
  for (std::size_t i = 0; i < hardNumbers.size(); i += 9) {
    TemperatureRange range;
    range.tLow = hardNumbers[i];
    range.tHigh = hardNumbers[(i + 1) % hardNumbers.size()];
    for (std::size_t j = 0; j < 7; ++j) {
      range.coefficients[j] = hardNumbers[(i + j) % hardNumbers.size()];
    }
    range.enthalpyConstant = hardNumbers[(i + 7) % hardNumbers.size()];
    range.entropyConstant = hardNumbers[(i + 8) % hardNumbers.size()];
    record.ranges.push_back(range);
  }
  EXPECT_EQ(byFastPath(record, FileForm::newForm),
            byEmitter(record, FileForm::newForm));
}

// Decimals of 1 to 17 significant digits over exponents from -40 to 40, as
// thermo files write them and beyond, and doubles of any bits.
TEST(YamlNumberText, ManyNumbersAsShortestFloatText) {
  std::mt19937_64 random(21);
  for (int i = 0; i < 200000; ++i) {
    const int digits = 1 + static_cast<int>(random() % 17);
    const int exponent = static_cast<int>(random() % 81) - 40;
    const double mantissa =
        std::uniform_real_distribution<double>(-10.0, 10.0)(random);
    char decimal[64];
    std::snprintf(decimal, sizeof decimal, "%.*e", digits - 1,
                  mantissa * std::pow(10.0, exponent));
    const double value = std::strtod(decimal, nullptr);
    ASSERT_EQ(yamlNumber(value), shortestFloatText(value)) << decimal;
    const double anyBits = std::bit_cast<double>(random());
    ASSERT_EQ(yamlNumber(anyBits), shortestFloatText(anyBits)) << anyBits;
  }
}

}  // namespace
}  // namespace varnel
