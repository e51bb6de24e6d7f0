#include "bench/record_generator.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <string_view>

namespace varnel::bench {

namespace {

constexpr std::size_t lineWidth = 80;
constexpr std::size_t oldNameWidth = 18;
constexpr std::size_t newNameWidth = 18;  // the remark starts in column 19

// A coefficient's magnitude range; negative values are drawn with
// probability signedShare.
struct Magnitude {
  double low;
  double high;
  double signedShare;
};

// Old form, 7 coefficients per interval: a1..a5, then b1 and b2.
constexpr std::array<Magnitude, 7> oldLowerInterval = {{
    {1.0, 10.0, 0.0},
    {1e-3, 3e-2, 0.5},
    {1e-6, 5e-5, 0.5},
    {1e-9, 5e-8, 0.5},
    {1e-13, 2e-11, 0.5},
    {1e2, 1e5, 0.6},
    {0.5, 50.0, 0.3},
}};
constexpr std::array<Magnitude, 7> oldUpperInterval = {{
    {2.0, 30.0, 0.0},
    {1e-4, 1e-2, 0.3},
    {1e-7, 5e-6, 0.6},
    {1e-11, 1e-9, 0.4},
    {1e-15, 1e-13, 0.6},
    {1e2, 1e5, 0.6},
    {0.5, 80.0, 0.5},
}};

// New form, 7 terms with exponents -2 to 4, then b1 and b2. The first
// interval reaches 1000 K at most; later ones go to 20000 K and have far
// larger low-order coefficients, as published fits do.
constexpr std::array<Magnitude, 9> newFirstInterval = {{
    {1e3, 1e5, 0.5},
    {10.0, 1e3, 0.5},
    {1.0, 10.0, 0.0},
    {1e-4, 1e-2, 0.5},
    {1e-7, 1e-5, 0.5},
    {1e-10, 1e-8, 0.5},
    {1e-14, 1e-12, 0.5},
    {1e3, 1e5, 0.5},
    {1.0, 100.0, 0.5},
}};
constexpr std::array<Magnitude, 9> newLaterInterval = {{
    {1e5, 1e9, 0.5},
    {1e2, 1e6, 0.5},
    {1.0, 100.0, 0.2},
    {1e-5, 1e-1, 0.5},
    {1e-9, 1e-5, 0.5},
    {1e-13, 1e-9, 0.5},
    {1e-17, 1e-13, 0.5},
    {1e4, 1e7, 0.5},
    {1.0, 1e3, 0.5},
}};

// Interval bounds, K: the usual three-interval split, and a finer one for
// records of four or more intervals.
constexpr std::array<double, 4> usualBounds = {200.0, 1000.0, 6000.0, 20000.0};
constexpr std::array<double, 7> fineBounds = {200.0,  500.0,  1000.0, 3000.0,
                                              6000.0, 10000.0, 20000.0};

// Share of records with 1, 2, ... 6 intervals (cumulative), giving a mean
// of about 1.86 intervals.
constexpr std::array<double, 6> intervalShares = {0.29, 0.87, 0.99,
                                                  0.9933, 0.9967, 1.0};

// Elements that may join C, H, O and N in a species.
constexpr std::array<const char*, 8> extraElements = {"AR", "HE", "CL", "S",
                                                      "F",  "SI", "AL", "B"};

constexpr std::string_view digits36 = "0123456789abcdefghijklmnopqrstuvwxyz";

// printf into out, with the result's length.
template <typename... Args>
void appendFormatted(std::string& out, const char* format, Args... args) {
  char buffer[128];
  const int length = std::snprintf(buffer, sizeof buffer, format, args...);
  if (length > 0) {
    out.append(buffer, std::min(static_cast<std::size_t>(length),
                                sizeof buffer - 1));
  }
}

// Pads the current line of out (from lineStart) with blanks to width.
void padTo(std::string& out, std::size_t lineStart, std::size_t width) {
  const std::size_t length = out.size() - lineStart;
  if (length < width) out.append(width - length, ' ');
}

// A coefficient in E format of the given width, with E replaced by D when
// asked.
void appendCoefficient(std::string& out, double value, int width,
                       int decimals, bool fortranExponent) {
  const std::size_t start = out.size();
  appendFormatted(out, "%*.*E", width, decimals, value);
  if (fortranExponent) {
    std::replace(out.begin() + static_cast<std::ptrdiff_t>(start), out.end(),
                 'E', 'D');
  }
}

}  // namespace

RecordGenerator::RecordGenerator(FileForm form, std::uint64_t seed)
    : form_(form), state_(seed) {}

// splitmix64: small, fast and the same on every platform.
std::uint64_t RecordGenerator::nextRandom() {
  std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}

double RecordGenerator::uniform(double low, double high) {
  const double unit =
      static_cast<double>(nextRandom() >> 11) * (1.0 / 9007199254740992.0);
  return low + (high - low) * unit;
}

std::string RecordGenerator::formula(int carbon, int hydrogen, int oxygen,
                                     int nitrogen, const char* extra,
                                     int extraCount) const {
  std::string text;
  const auto add = [&text](const char* symbol, int count) {
    if (count <= 0) return;
    text += symbol;
    if (count > 1) text += std::to_string(count);
  };
  add("C", carbon);
  add("H", hydrogen);
  add("O", oxygen);
  add("N", nitrogen);
  if (extra != nullptr) add(extra, extraCount);
  return text;
}

std::string RecordGenerator::speciesName(std::size_t index,
                                         const std::string& formulaText) {
  std::string suffix;
  do {
    suffix.insert(suffix.begin(), digits36[index % 36]);
    index /= 36;
  } while (index > 0);
  // Formula, dash, index: unique because the index follows the last dash.
  constexpr std::size_t longest = 15;
  const std::size_t room =
      longest > suffix.size() + 1 ? longest - suffix.size() - 1 : 0;
  return formulaText.substr(0, room) + "-" + suffix;
}

void RecordGenerator::appendHeader(std::string& out) const {
  if (form_ == FileForm::oldForm) {
    out += "THERMO ALL\n";
    out += "   200.000  1000.000  6000.000\n";
  } else {
    out += "thermo\r\n";
    out += "    200.00   1000.00   6000.00  20000.   9/09/04\r\n";
  }
}

void RecordGenerator::appendTrailer(std::string& out) const {
  out += form_ == FileForm::oldForm ? "END\n" : "END PRODUCTS\r\n";
}

void RecordGenerator::appendRecord(std::string& out, std::size_t index) {
  if (form_ == FileForm::oldForm) {
    appendOldFormRecord(out, index);
  } else {
    appendNewFormRecord(out, index);
  }
}

void RecordGenerator::appendOldFormRecord(std::string& out,
                                          std::size_t index) {
  const int carbon = static_cast<int>(uniform(0.0, 11.0));
  const int hydrogen = static_cast<int>(uniform(0.0, 25.0));
  const int oxygen = static_cast<int>(uniform(0.0, 4.0));
  const int nitrogen = uniform(0.0, 1.0) < 0.3 ? 1 + (nextRandom() & 1) : 0;
  const char* extra = uniform(0.0, 1.0) < 0.1
                          ? extraElements[nextRandom() % extraElements.size()]
                          : nullptr;
  const int extraCount = extra != nullptr ? 1 + static_cast<int>(nextRandom() % 3) : 0;
  const bool none = carbon + hydrogen + oxygen + nitrogen + extraCount == 0;
  const int c = none ? 1 : carbon;

  // Line 1: name, date, four element fields, phase, the three temperatures,
  // a fifth element field and the line number.
  std::size_t lineStart = out.size();
  out += speciesName(index, formula(c, hydrogen, oxygen, nitrogen, extra,
                                    extraCount));
  padTo(out, lineStart, oldNameWidth);
  appendFormatted(out, "T%02d/%02d", static_cast<int>(nextRandom() % 12) + 1,
                  static_cast<int>(nextRandom() % 30) + 70);
  const std::array<std::pair<const char*, int>, 5> elements = {{
      {"C", c}, {"H", hydrogen}, {"O", oxygen}, {"N", nitrogen},
      {extra != nullptr ? extra : "", extraCount}}};
  std::size_t written = 0;
  for (const auto& [symbol, count] : elements) {
    if (count <= 0 || written == 4) continue;
    appendFormatted(out, "%-2s%3d", symbol, count);
    ++written;
  }
  for (; written < 4; ++written) out += "     ";
  out += 'G';
  const double low = uniform(0.0, 1.0) < 0.8 ? 200.0 : 300.0;
  const double high = uniform(0.0, 1.0) < 0.6 ? 5000.0 : 3500.0;
  const double common = uniform(0.0, 1.0) < 0.85 ? 1000.0 : 1390.0;
  // Published files write the common temperature in ten columns too, so
  // its last two digits reach into the fifth element field.
  appendFormatted(out, "%10.3f%10.3f%10.3f", low, high, common);
  padTo(out, lineStart, lineWidth - 1);
  out += "1\n";

  // Lines 2 to 4: the upper interval's seven coefficients, then the
  // lower interval's.
  std::array<double, 14> coefficients;
  for (std::size_t i = 0; i < 7; ++i) {
    const Magnitude& upper = oldUpperInterval[i];
    const Magnitude& lower = oldLowerInterval[i];
    coefficients[i] = std::exp(uniform(std::log(upper.low), std::log(upper.high)));
    if (uniform(0.0, 1.0) < upper.signedShare) coefficients[i] = -coefficients[i];
    coefficients[7 + i] = std::exp(uniform(std::log(lower.low), std::log(lower.high)));
    if (uniform(0.0, 1.0) < lower.signedShare) coefficients[7 + i] = -coefficients[7 + i];
  }
  std::size_t next = 0;
  for (int line = 2; line <= 4; ++line) {
    lineStart = out.size();
    const std::size_t fields = line == 4 ? 4 : 5;
    for (std::size_t f = 0; f < fields; ++f) {
      appendCoefficient(out, coefficients[next++], 15, 8, false);
    }
    padTo(out, lineStart, lineWidth - 1);
    out += static_cast<char>('0' + line);
    out += '\n';
  }
}

void RecordGenerator::appendNewFormRecord(std::string& out,
                                          std::size_t index) {
  const int carbon = static_cast<int>(uniform(0.0, 9.0));
  const int hydrogen = static_cast<int>(uniform(0.0, 21.0));
  const int oxygen = static_cast<int>(uniform(0.0, 4.0));
  const int nitrogen = uniform(0.0, 1.0) < 0.3 ? 1 + (nextRandom() & 1) : 0;
  const char* extra = uniform(0.0, 1.0) < 0.15
                          ? extraElements[nextRandom() % extraElements.size()]
                          : nullptr;
  const int extraCount = extra != nullptr ? 1 + static_cast<int>(nextRandom() % 3) : 0;
  const bool none = carbon + hydrogen + oxygen + nitrogen + extraCount == 0;
  const int c = none ? 1 : carbon;

  const double draw = uniform(0.0, 1.0);
  std::size_t intervals = 1;
  while (intervals < intervalShares.size() &&
         draw >= intervalShares[intervals - 1]) {
    ++intervals;
  }

  // Name line: the name, the remark from column 19.
  std::size_t lineStart = out.size();
  out += speciesName(index, formula(c, hydrogen, oxygen, nitrogen, extra,
                                    extraCount));
  padTo(out, lineStart, newNameWidth);
  appendFormatted(out, "Generated fit, %d interval(s). Ref %04d.",
                  static_cast<int>(intervals),
                  static_cast<int>(nextRandom() % 10000));
  padTo(out, lineStart, lineWidth);
  out += "\r\n";

  // Data line: interval count, reference code, five element fields, phase,
  // molecular weight, heat of formation.
  lineStart = out.size();
  appendFormatted(out, "%2d g%2d/%02d ", static_cast<int>(intervals),
                  static_cast<int>(nextRandom() % 12) + 1,
                  static_cast<int>(nextRandom() % 30) + 70);
  const std::array<std::pair<const char*, int>, 5> elements = {{
      {"C", c}, {"H", hydrogen}, {"O", oxygen}, {"N", nitrogen},
      {extra != nullptr ? extra : "", extraCount}}};
  for (const auto& [symbol, count] : elements) {
    if (count > 0) {
      appendFormatted(out, "%-2s%6.2f", symbol, static_cast<double>(count));
    } else {
      out += "    0.00";
    }
  }
  const double weight = 12.0107 * c + 1.00794 * hydrogen + 15.9994 * oxygen +
                        14.0067 * nitrogen + 20.0 * extraCount;
  const double formation = uniform(-9e5, 5e5);
  appendFormatted(out, " 0%13.7f%15.3f", weight, formation);
  padTo(out, lineStart, lineWidth);
  out += "\r\n";

  // Intervals: bounds, term count, exponents -2 to 4 (and an unused 0),
  // H(298.15) - H(0); then two coefficient lines.
  const double* bounds = intervals <= 3 ? usualBounds.data() : fineBounds.data();
  const double firstLow = uniform(0.0, 1.0) < 0.8 ? 200.0 : 298.15;
  const double enthalpyOffset = uniform(5e3, 6e4);
  for (std::size_t k = 0; k < intervals; ++k) {
    lineStart = out.size();
    appendFormatted(out, "%11.3f%11.3f7 -2.0 -1.0  0.0  1.0  2.0  3.0  4.0  0.0",
                    k == 0 ? firstLow : bounds[k], bounds[k + 1]);
    appendFormatted(out, "  %15.3f", enthalpyOffset);
    padTo(out, lineStart, lineWidth);
    out += "\r\n";

    const std::array<Magnitude, 9>& shape =
        k == 0 ? newFirstInterval : newLaterInterval;
    std::array<double, 9> values;
    for (std::size_t i = 0; i < values.size(); ++i) {
      values[i] = std::exp(uniform(std::log(shape[i].low), std::log(shape[i].high)));
      if (uniform(0.0, 1.0) < shape[i].signedShare) values[i] = -values[i];
    }
    lineStart = out.size();
    for (std::size_t i = 0; i < 5; ++i) {
      appendCoefficient(out, values[i], 16, 9, true);
    }
    out += "\r\n";
    lineStart = out.size();
    appendCoefficient(out, values[5], 16, 9, true);
    appendCoefficient(out, values[6], 16, 9, true);
    out.append(16, ' ');
    appendCoefficient(out, values[7], 16, 9, true);
    appendCoefficient(out, values[8], 16, 9, true);
    out += "\r\n";
  }
}

std::string generateThermoFile(FileForm form, std::size_t speciesCount,
                               std::uint64_t seed) {
  RecordGenerator generator(form, seed);
  std::string text;
  text.reserve(speciesCount * (form == FileForm::oldForm ? 330 : 640) + 128);
  generator.appendHeader(text);
  for (std::size_t i = 0; i < speciesCount; ++i) {
    generator.appendRecord(text, i);
  }
  generator.appendTrailer(text);
  return text;
}

}  // namespace varnel::bench
