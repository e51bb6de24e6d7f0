/*
 * Turns species records into the text of one YAML document, appended piece by piece to the
 * caller's string. The calls must run head, records, end, because each piece relies on how the
 * last one left the line: the head and the records stop without a line break, and a record starts
 * with one. A record first tries the fast path and falls back to the yaml-cpp emitter, so both
 * must give the same bytes. The species count decides how the end closes the document.
 */
#include "writers/yaml_writer.h"

#include <yaml-cpp/yaml.h>

#include <algorithm>
#include <array>
#include <cctype>

#include "elements/element_table.h"
#include "text/number_writing.h"
#include "writers/yaml_fast_record.h"

namespace varnel {

namespace {

// Words YAML 1.1 (as Python's reader resolves it) or 1.2 reads as a
// boolean or null when written plain.
constexpr std::array<std::string_view, 12> nonStringWords = {
    "yes",  "no", "true", "false", "on",  "off",
    "null", "~",  "y",    "n",     "nan", "inf"};

// Only text is lowered, so lowerWord must already be lower case. Lengths must match too: "NO"
// equals "no", but "NOB" does not.
bool equalIgnoringCase(std::string_view text, std::string_view lowerWord) {
  return std::equal(text.begin(), text.end(), lowerWord.begin(),
                    lowerWord.end(), [](char c, char w) {
                      return std::tolower(static_cast<unsigned char>(c)) == w;
                    });
}

void emitText(YAML::Emitter& out, std::string_view text) {
  if (yamlMayReadAsOther(text)) out << YAML::DoubleQuoted;
  out << std::string(text);
}

// Hands the emitter a finished text, not the double, so its own float precision has no say in the
// digits.
void emitNumber(YAML::Emitter& out, double value) {
  out << shortestFloatText(value);
}

}  // namespace

bool yamlMayReadAsOther(std::string_view text) {
  // A plain empty value reads as null; returning here also keeps front() from being called on an
  // empty view.
  if (text.empty()) return true;
  const char first = text.front();
  if (std::isdigit(static_cast<unsigned char>(first)) || first == '+' ||
      first == '-' || first == '.') {
    return true;
  }
  return std::any_of(nonStringWords.begin(), nonStringWords.end(),
                     [text](std::string_view word) {
                       return equalIgnoringCase(text, word);
                     });
}

bool YamlWriter::available() { return true; }

void YamlWriter::appendHead(std::string& out) {
  // No line break here: with no species, " []" must follow on this same line.
  out += "species:";
  species_ = 0;
}

void YamlWriter::appendRecord(std::string& text, const SpeciesRecord& record,
                              FileForm sourceForm) {
  if (!appendYamlRecordFast(text, record, sourceForm)) {
    appendYamlRecordByEmitter(text, record, sourceForm);
  }
  ++species_;
}

// Each species is an item of the block sequence, emitted on its own: one
// emitter for a whole large file slows down with its size.
void appendYamlRecordByEmitter(std::string& text, const SpeciesRecord& record,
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
  // Neighbouring ranges share a bound, so one tLow and then every tHigh suffice: 200-1000 and
  // 1000-3500 give [200.0, 1000.0, 3500.0].
  if (!record.ranges.empty()) emitNumber(out, record.ranges.front().tLow);
  for (const TemperatureRange& range : record.ranges) {
    emitNumber(out, range.tHigh);
  }
  out << YAML::EndSeq;
  out << YAML::Key << "data" << YAML::Value << YAML::BeginSeq;
  const std::size_t terms = yamlRowTerms(sourceForm);
  for (const TemperatureRange& range : record.ranges) {
    // Flow holds for the next sequence only, so it is set again for each row while the list of
    // rows stays in block style.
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
}

void YamlWriter::appendEnd(std::string& out) {
  // No species: an empty sequence.
  out += species_ == 0 ? " []\n" : "\n";
}

}  // namespace varnel
