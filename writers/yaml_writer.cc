#include "writers/yaml_writer.h"

#include <yaml-cpp/yaml.h>

#include <array>
#include <cctype>
#include <string_view>

#include "elements/element_table.h"
#include "text/line_helpers.h"
#include "text/number_writing.h"

namespace varnel {

namespace {

// Words YAML 1.1 (as Python's reader resolves it) or 1.2 reads as a
// boolean or null when written plain.
constexpr std::array<std::string_view, 12> nonStringWords = {
    "yes",  "no", "true", "false", "on",  "off",
    "null", "~",  "y",    "n",     "nan", "inf"};

// Whether text written plain would be read as something other than a
// string: a boolean, null, or what might be a number. yaml-cpp's own test
// adds the quotes the YAML syntax needs (':', '#', leading '*', ...).
bool mayReadAsOther(std::string_view text) {
  if (text.empty()) return true;
  const char first = text.front();
  if (std::isdigit(static_cast<unsigned char>(first)) || first == '+' ||
      first == '-' || first == '.') {
    return true;
  }
  std::string lower(text);
  for (char& c : lower) {
    c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  }
  for (const std::string_view word : nonStringWords) {
    if (lower == word) return true;
  }
  return false;
}

void emitText(YAML::Emitter& out, std::string_view text) {
  if (mayReadAsOther(text)) out << YAML::DoubleQuoted;
  out << std::string(text);
}

void emitNumber(YAML::Emitter& out, double value) {
  out << shortestFloatText(value);
}

// The old form's row: a1..a5, b1, b2.
constexpr std::size_t polynomialTerms = 5;
// NASA9's row: the seven terms, b1, b2.
constexpr std::size_t nasa9Terms = 7;

}  // namespace

bool YamlWriter::available() { return true; }

void YamlWriter::appendHead(std::string& out) {
  out += "species:";
  species_ = 0;
}

// Each species is an item of the block sequence, emitted on its own: one
// emitter for a whole large file slows down with its size.
void YamlWriter::appendRecord(std::string& text, const SpeciesRecord& record,
                              FileForm sourceForm) {
  YAML::Emitter out;
  out.SetOutputCharset(YAML::EscapeNonAscii);
  out << YAML::BeginSeq << YAML::BeginMap;
  out << YAML::Key << "name" << YAML::Value;
  emitText(out, record.name);
  out << YAML::Key << "composition" << YAML::Value << YAML::Flow
      << YAML::BeginMap;
  for (const auto& [atomicNumber, count] : record.composition) {
    out << YAML::Key;
    emitText(out, elementTable.symbolOf(atomicNumber));
    out << YAML::Value << count;
  }
  out << YAML::EndMap;

  const bool nasa7 = sourceForm == FileForm::oldForm;
  out << YAML::Key << "thermo" << YAML::Value << YAML::BeginMap;
  out << YAML::Key << "model" << YAML::Value << (nasa7 ? "NASA7" : "NASA9");
  out << YAML::Key << "temperature-ranges" << YAML::Value << YAML::Flow
      << YAML::BeginSeq;
  if (!record.ranges.empty()) emitNumber(out, record.ranges.front().tLow);
  for (const TemperatureRange& range : record.ranges) {
    emitNumber(out, range.tHigh);
  }
  out << YAML::EndSeq;
  out << YAML::Key << "data" << YAML::Value << YAML::BeginSeq;
  const std::size_t terms = nasa7 ? polynomialTerms : nasa9Terms;
  for (const TemperatureRange& range : record.ranges) {
    out << YAML::Flow << YAML::BeginSeq;
    for (std::size_t i = 0; i < terms; ++i) {
      emitNumber(out, range.coefficients[i]);
    }
    emitNumber(out, range.enthalpyConstant);
    emitNumber(out, range.entropyConstant);
    out << YAML::EndSeq;
  }
  out << YAML::EndSeq;
  if (!record.remark.empty()) {
    out << YAML::Key << "note" << YAML::Value;
    emitText(out, record.remark);
  }
  out << YAML::EndMap;
  out << YAML::EndMap << YAML::EndSeq;
  text += '\n';
  text.append(out.c_str(), out.size());
  ++species_;
}

void YamlWriter::appendEnd(std::string& out) {
  // No species: an empty sequence.
  out += species_ == 0 ? " []\n" : "\n";
}

}  // namespace varnel
