#include "writers/yaml_fast_record.h"

#include <charconv>
#include <cstdint>
#include <cstddef>
#include <string_view>

#include "elements/element_table.h"
#include "text/number_writing.h"
#include "writers/yaml_writer.h"

namespace varnel {

namespace {

// How the emitter writes a text, as far as the fast path knows it.
enum class TextStyle { plain, doubleQuoted, emitterOnly };

// yaml-cpp gives a key longer than this the long-key form ("? key"); texts
// this long are left to the emitter, whatever their place.
constexpr std::size_t longestFastText = 1024;

// Where a text stands, for the emitter's rules on plain scalars.
enum class Context { blockValue, flowKey };

// Characters no plain scalar starts with.
constexpr std::string_view neverFirst = ",[]{}#&*!|>'\"%@`";
// Characters no plain scalar in a flow collection holds.
constexpr std::string_view flowIndicators = ",?[]{}";

bool isNullWord(std::string_view text) {
  return text.empty() || text == "~" || text == "null" || text == "Null" ||
         text == "NULL";
}

// Whether yaml-cpp writes text (printable ASCII, no tab) plain where it
// stands when asked for no style: it must not be a null word, start with
// a space or an indicator (or with '-', ':' or, in a block, '?' before a
// space or the end), end with a space, or hold ": " (a ':' at the end, and
// in a flow before ',', ']' or '}') or " #"; in a flow, none of ",?[]{}".
bool writtenPlain(std::string_view text, Context context) {
  const bool flow = context == Context::flowKey;
  if (isNullWord(text)) return false;
  const char first = text.front();
  const char second = text.size() > 1 ? text[1] : ' ';
  if (first == ' ' || neverFirst.find(first) != std::string_view::npos) {
    return false;
  }
  if (flow && first == '?') return false;
  if ((first == '-' || first == ':' || first == '?') && second == ' ') {
    return false;
  }
  if (text.back() == ' ') return false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    const char next = i + 1 < text.size() ? text[i + 1] : ' ';
    if (c == ':' && (next == ' ' || (flow && (next == ',' || next == ']' ||
                                              next == '}')))) {
      return false;
    }
    if (c == ' ' && next == '#') return false;
    if (flow && flowIndicators.find(c) != std::string_view::npos) {
      return false;
    }
  }
  return true;
}

TextStyle styleOf(std::string_view text, Context context) {
  if (text.size() > longestFastText) return TextStyle::emitterOnly;
  for (const char c : text) {
    if (c < ' ' || c > '~' || c == '"' || c == '\\') {
      return TextStyle::emitterOnly;
    }
  }
  if (yamlMayReadAsOther(text)) return TextStyle::doubleQuoted;
  return writtenPlain(text, context) ? TextStyle::plain
                                     : TextStyle::doubleQuoted;
}

// Appends text as the emitter writes it; false for a text left to it.
bool appendText(std::string& out, std::string_view text, Context context) {
  switch (styleOf(text, context)) {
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

void appendCount(std::string& out, std::int32_t count) {
  char buffer[16];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, count);
  out.append(buffer, result.ptr);
}

// A flow sequence of numbers, "[a, b, c]", appended number by number.
class NumberSequence {
 public:
  explicit NumberSequence(std::string& out) : out_(out) { out_ += '['; }
  ~NumberSequence() { out_ += ']'; }
  NumberSequence(const NumberSequence&) = delete;
  NumberSequence& operator=(const NumberSequence&) = delete;

  void add(double value) {
    if (!empty_) out_ += ", ";
    empty_ = false;
    out_ += shortestFloatText(value);
  }

 private:
  std::string& out_;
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

  out += "\n- name: ";
  if (!appendText(out, record.name, Context::blockValue)) {
    return leftToEmitter();
  }
  out += "\n  composition: {";
  bool firstElement = true;
  for (const auto& [atomicNumber, count] : record.composition) {
    if (!firstElement) out += ", ";
    firstElement = false;
    if (!appendText(out, elementTable.symbolOf(atomicNumber),
                    Context::flowKey)) {
      return leftToEmitter();
    }
    out += ": ";
    appendCount(out, count);
  }
  out += '}';

  out += "\n  thermo:\n    model: ";
  out += sourceForm == FileForm::oldForm ? "NASA7" : "NASA9";
  out += "\n    temperature-ranges: ";
  {
    NumberSequence bounds(out);
    if (!record.ranges.empty()) bounds.add(record.ranges.front().tLow);
    for (const TemperatureRange& range : record.ranges) bounds.add(range.tHigh);
  }
  out += "\n    data:";
  if (record.ranges.empty()) out += " []";
  const std::size_t terms = yamlRowTerms(sourceForm);
  for (const TemperatureRange& range : record.ranges) {
    out += "\n      - ";
    NumberSequence row(out);
    for (std::size_t i = 0; i < terms; ++i) row.add(range.coefficients[i]);
    row.add(range.enthalpyConstant);
    row.add(range.entropyConstant);
  }
  if (!record.remark.empty()) {
    out += "\n    note: ";
    if (!appendText(out, record.remark, Context::blockValue)) {
      return leftToEmitter();
    }
  }
  return true;
}

}  // namespace varnel
