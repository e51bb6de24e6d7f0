#include "convert/conversion_messages.h"

namespace varnel {

namespace {

std::string place(const std::string& path, std::size_t line,
                  std::size_t column) {
  std::string text = path;
  if (line > 0) {
    text += ':' + std::to_string(line);
    if (column > 0) text += ':' + std::to_string(column);
  }
  return text;
}

std::string speciesTag(const std::string& species) {
  return species.empty() ? std::string() : " [" + species + "]";
}

}  // namespace

std::string formatConversionMessages(const ConvertResult& result,
                                     const std::string& inputPath) {
  std::string out;
  for (const Repair& repair : result.repairs) {
    out += place(inputPath, repair.line, repair.column) +
           ": warning: " + repair.message + " (repaired: " + repair.code + ")" +
           speciesTag(repair.species) + '\n';
  }
  const WriteSummary& summary = result.summary;
  for (std::size_t i = 0; i < summary.leftOut.size(); ++i) {
    const Omission& omission = summary.leftOut[i];
    const std::size_t line =
        i < result.leftOutLines.size() ? result.leftOutLines[i] : 0;
    out += place(inputPath, line, 0) +
           ": warning: left out: " + omission.message + " (" +
           omissionCode(omission.reason) + ")" + speciesTag(omission.species) +
           '\n';
  }
  for (const std::string& name : result.notFound) {
    out += inputPath + ": warning: species " + name +
           " was asked for and is not in the file\n";
  }
  if (result.duplicates > 0) {
    out += inputPath + ": note: " + std::to_string(result.duplicates) +
           " duplicate records dropped: the first record of a name is kept\n";
  }
  for (std::size_t i = 0; i < derivedValueCount; ++i) {
    if (summary.derived[i] == 0) continue;
    out += inputPath + ": note: " + std::to_string(summary.derived[i]) +
           " species: " + derivedValueText(static_cast<DerivedValue>(i)) + '\n';
  }
  out += std::to_string(summary.written) + " species written, " +
         std::to_string(summary.leftOut.size()) + " left out, " +
         std::to_string(result.repairs.size()) + " repairs\n";
  return out;
}

}  // namespace varnel
