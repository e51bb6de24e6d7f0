#include "writers/yaml_fast_record.h"

#include <array>
#include <charconv>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "elements/element_table.h"
#include "writers/yaml_number_text.h"
#include "writers/yaml_writer.h"

namespace varnel {

using namespace std::string_view_literals;

namespace {

// How the emitter writes a text, as far as the fast path knows it.
enum class TextStyle { plain, doubleQuoted, emitterOnly };

// yaml-cpp gives a key longer than this the long-key form ("? key"); texts
// this long are left to the emitter, whatever their place.
constexpr std::size_t longestFastText = 1024;

// Characters no plain scalar starts with.
constexpr std::string_view neverFirst = ",[]{}#&*!|>'\"%@`";

// What a byte means to the scan of a block value: most nothing; some leave
// the text to the emitter (outside printable ASCII, '"', '\\'); for ':'
// and a space the next byte decides.
enum class ByteRole : std::uint8_t { ordinary, refused, colon, space };

constexpr std::array<ByteRole, 256> byteRoles = [] {
  std::array<ByteRole, 256> roles{};
  for (std::size_t c = 0; c < roles.size(); ++c) {
    if (c < ' ' || c > '~' || c == '"' || c == '\\') {
      roles[c] = ByteRole::refused;
    }
  }
  roles[':'] = ByteRole::colon;
  roles[' '] = ByteRole::space;
  return roles;
}();

bool isNullWord(std::string_view text) {
  return text.empty() || text == "~" || text == "null" || text == "Null" ||
         text == "NULL";
}

// Whether the ends of a text allow a plain scalar in a block: not a null
// word, no space or indicator first (nor '-', ':' or '?' before a space or
// the end), no space last.
bool plainEnds(std::string_view text) {
  if (isNullWord(text)) return false;
  const char first = text.front();
  const char second = text.size() > 1 ? text[1] : ' ';
  if (first == ' ' || neverFirst.find(first) != std::string_view::npos) {
    return false;
  }
  if ((first == '-' || first == ':' || first == '?') && second == ' ') {
    return false;
  }
  return text.back() != ' ';
}

// How yaml-cpp writes a block value (a name, a note): between double
// quotes when yamlMayReadAsOther; otherwise plain unless the text breaks
// its rules on plain scalars (see plainEnds; no ": ", no ':' last, no
// " #"). For printable ASCII without '"' and '\\', its double quotes hold
// the text as it stands.
TextStyle valueStyle(std::string_view text) {
  if (text.size() > longestFastText) return TextStyle::emitterOnly;
  bool plain = true;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const ByteRole role = byteRoles[static_cast<unsigned char>(text[i])];
    if (role == ByteRole::ordinary) continue;
    // The end of the text counts as a space.
    const char next = i + 1 < text.size() ? text[i + 1] : ' ';
    switch (role) {
      case ByteRole::refused:
        return TextStyle::emitterOnly;
      case ByteRole::colon:
        if (next == ' ') plain = false;
        break;
      case ByteRole::space:
        if (next == '#') plain = false;
        break;
      case ByteRole::ordinary:
        break;
    }
  }
  if (yamlMayReadAsOther(text)) return TextStyle::doubleQuoted;
  return plain && plainEnds(text) ? TextStyle::plain
                                  : TextStyle::doubleQuoted;
}

// How yaml-cpp writes an element symbol as a key of the flow map: a
// symbol of ASCII letters and digits (every symbol of the element table)
// as it stands, or between double quotes when yamlMayReadAsOther; any
// other is left to the emitter.
TextStyle keyStyle(std::string_view symbol) {
  for (const char c : symbol) {
    const bool letterOrDigit = (c >= 'A' && c <= 'Z') ||
                               (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
    if (!letterOrDigit) return TextStyle::emitterOnly;
  }
  return yamlMayReadAsOther(symbol) ? TextStyle::doubleQuoted
                                    : TextStyle::plain;
}

// Appends text in the style given; false for a text left to the emitter.
bool appendText(std::string& out, std::string_view text, TextStyle style) {
  switch (style) {
    case TextStyle::plain:
      out += text;
      return true;
    case TextStyle::doubleQuoted:
      out += '"';
      out += text;
      out += '"';
      return true;
    case TextStyle::emitterOnly:
      break;
  }
  return false;
}

// The composition's key of an element: its symbol in its keyStyle and
// ": ". The keys of the element table's numbers are made once (an
// empty one for a symbol left to the emitter). False for a key left to the
// emitter.
bool appendCompositionKey(std::string& out, std::int32_t atomicNumber) {
  const auto appendKey = [](std::string& to, std::int32_t number) {
    const std::string symbol = elementTable.symbolOf(number);
    if (!appendText(to, symbol, keyStyle(symbol))) return false;
    to += ": ";
    return true;
  };
  static const std::vector<std::string> keys = [&appendKey] {
    std::vector<std::string> made;
    const std::int32_t last = elementTable.byNumber.empty()
                                  ? 0
                                  : elementTable.byNumber.rbegin()->first;
    for (std::int32_t number = 0; number <= last; ++number) {
      std::string key;
      if (!appendKey(key, number)) key.clear();
      made.push_back(std::move(key));
    }
    return made;
  }();
  if (atomicNumber < 0 ||
      static_cast<std::size_t>(atomicNumber) >= keys.size()) {
    return appendKey(out, atomicNumber);
  }
  const std::string& key = keys[static_cast<std::size_t>(atomicNumber)];
  out += key;
  return !key.empty();
}

void appendCount(std::string& out, std::int32_t count) {
  char buffer[16];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, count);
  out.append(buffer, result.ptr);
}

// A flow sequence of numbers, "[a, b, c]", built in a buffer of its own
// and appended to out a buffer at a time.
class NumberSequence {
 public:
  // The numbers the buffer holds: a whole data row (its terms, b1 and b2);
  // a longer list of bounds goes in more than one.
  static constexpr std::size_t capacity = maxTermCount + 2;

  explicit NumberSequence(std::string& out) : out_(out) { *end_++ = '['; }
  NumberSequence(const NumberSequence&) = delete;
  NumberSequence& operator=(const NumberSequence&) = delete;

  // Adds a number; a full buffer is appended first.
  void add(double value) {
    if (count_ == capacity) {
      out_.append(text_.data(), end_);
      end_ = text_.data();
      count_ = 0;
    }
    if (!empty_) {
      *end_++ = ',';
      *end_++ = ' ';
    }
    empty_ = false;
    ++count_;
    end_ = writeYamlNumber(value, end_);
  }

  // Closes the sequence and appends what the buffer holds.
  void finish() {
    *end_++ = ']';
    out_.append(text_.data(), end_);
  }

 private:
  std::string& out_;
  std::array<char, 1 + capacity * (2 + yamlNumberRoom) + 1> text_;
  char* end_ = text_.data();
  std::size_t count_ = 0;
  bool empty_ = true;
};

}  // namespace

bool appendYamlRecordFast(std::string& out, const SpeciesRecord& record,
                          FileForm sourceForm) {
  const std::size_t start = out.size();
  const auto leftToEmitter = [&out, start] {
    out.resize(start);
    return false;
  };

  out += "\n- name: "sv;
  if (!appendText(out, record.name, valueStyle(record.name))) {
    return leftToEmitter();
  }
  out += "\n  composition: {"sv;
  bool firstElement = true;
  for (const auto& [atomicNumber, count] : record.composition) {
    if (!firstElement) out += ", "sv;
    firstElement = false;
    if (!appendCompositionKey(out, atomicNumber)) return leftToEmitter();
    appendCount(out, count);
  }
  out += '}';

  out += "\n  thermo:\n    model: "sv;
  out += sourceForm == FileForm::oldForm ? "NASA7"sv : "NASA9"sv;
  out += "\n    temperature-ranges: "sv;
  NumberSequence bounds(out);
  if (!record.ranges.empty()) bounds.add(record.ranges.front().tLow);
  for (const TemperatureRange& range : record.ranges) bounds.add(range.tHigh);
  bounds.finish();
  out += "\n    data:"sv;
  if (record.ranges.empty()) out += "\n      []"sv;
  const std::size_t terms = yamlRowTerms(sourceForm);
  for (const TemperatureRange& range : record.ranges) {
    out += "\n      - "sv;
    NumberSequence row(out);
    for (std::size_t i = 0; i < terms; ++i) row.add(range.coefficients[i]);
    row.add(range.enthalpyConstant);
    row.add(range.entropyConstant);
    row.finish();
  }
  if (!record.remark.empty()) {
    out += "\n    note: "sv;
    if (!appendText(out, record.remark, valueStyle(record.remark))) {
      return leftToEmitter();
    }
  }
  return true;
}

}  // namespace varnel
