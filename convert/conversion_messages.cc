/*
 * Turns the finished ConvertResult into the text of its messages, reading the result and changing
 * nothing in it. formatConversionMessages appends to one string in a fixed order: repairs and
 * guesses, species left out, refit warnings, species not found, then the notes and the closing
 * totals. Messages tied to a record start with place and end with speciesTag, while those about
 * the whole file start with the bare path. The line numbers of omissions and refits come from
 * lists parallel to the summary's, matched by index.
 */
#include "convert/conversion_messages.h"

#include <algorithm>
#include <vector>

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

// "path: note: N species refitted, W written: median max |dCp/R| X, worst
// Y at T K [SPECIES]", over every species refitted, written or not.
std::string refitSummary(const WriteSummary& summary,
                         const std::string& inputPath) {
  std::vector<double> errors;
  std::size_t written = 0;
  // Needs at least one refit, which the caller checks. The pointer is into summary.refits, so
  // sorting the copied errors below does not move it.
  const RefitNote* worst = &summary.refits.front();
  for (const RefitNote& note : summary.refits) {
    if (note.written) ++written;
    errors.push_back(note.refit.maxCpError);
    // The strict comparison keeps the first of equal errors as the worst.
    if (note.refit.maxCpError > worst->refit.maxCpError) worst = &note;
  }
  std::sort(errors.begin(), errors.end());
  // Errors 0.1, 0.2, 0.4 and 0.9 give middle 2 and the median (0.2 + 0.4) / 2 = 0.3; with three
  // errors, middle 1 is the median itself.
  const std::size_t middle = errors.size() / 2;
  const double median = errors.size() % 2 == 1
                            ? errors[middle]
                            : (errors[middle - 1] + errors[middle]) / 2;
  return inputPath + ": note: " + std::to_string(errors.size()) +
         " species refitted, " + std::to_string(written) +
         " written: median max |dCp/R| " + refitErrorText(median) + ", worst " +
         refitErrorText(worst->refit.maxCpError) + " at " +
         fitting::kelvinText(worst->refit.maxCpErrorTemperature) + " K" +
         speciesTag(worst->species) + '\n';
}

}  // namespace

std::string formatConversionMessages(const ConvertResult& result,
                                     const std::string& inputPath) {
  std::string out;
  // Counts certain repairs and kept guesses only, so the total can be below the number of lines
  // printed by this loop.
  std::size_t repairs = 0;
  for (const Repair& repair : result.repairs) {
    out += place(inputPath, repair.line, repair.column);
    switch (repair.kind) {
      case RepairKind::certain:
        out += ": warning: " + repair.message + " (repaired: " + repair.code +
               ")";
        ++repairs;
        break;
      case RepairKind::guess:
        if (result.guessesKept) {
          out += ": warning: " + repair.message + "; " + repair.guess +
                 ", kept as Varnel reads it (" + repair.code + ")";
          ++repairs;
        } else if (repair.recordLine == 0) {
          // On the line of default bounds: each record that takes the
          // bound has an error of its own.
          out += ": warning: " + repair.message + "; " + repair.guess +
                 ", so a species that takes it is left out (" + repair.code +
                 ")";
        } else {
          // A species with several guessed fields gets one such line for each, yet counts once in
          // guessedLines.
          out += ": error: " + repair.message + "; " + repair.guess +
                 ", so the species is left out (" + repair.code + ")";
        }
        break;
      case RepairKind::note:
        out += ": note: " + repair.message + " (" + repair.code + ")";
        break;
    }
    out += speciesTag(repair.species) + '\n';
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
  for (std::size_t i = 0; i < summary.refits.size(); ++i) {
    const RefitNote& note = summary.refits[i];
    // Refits skipped here still count in refitSummary's median and worst.
    if (!note.written || !note.aboveWarning) continue;
    const std::size_t line =
        i < result.refitLines.size() ? result.refitLines[i] : 0;
    out += place(inputPath, line, 0) + ": warning: the refit's max |dCp/R| " +
           refitErrorText(note.refit.maxCpError) + " at " +
           fitting::kelvinText(note.refit.maxCpErrorTemperature) +
           " K is above " + refitErrorText(refitWarningCpError) +
           speciesTag(note.species) + '\n';
  }
  for (const std::string& name : result.notFound) {
    out += inputPath + ": warning: species " + name +
           " was asked for and is not in the file\n";
  }
  if (result.duplicates > 0) {
    out += inputPath + ": note: " + std::to_string(result.duplicates) +
           " duplicate records dropped: the first record of a name is kept\n";
  }
  // The index doubles as the DerivedValue, so the enumerators must run from 0 without gaps.
  for (std::size_t i = 0; i < derivedValueCount; ++i) {
    if (summary.derived[i] == 0) continue;
    out += inputPath + ": note: " + std::to_string(summary.derived[i]) +
           " species: " + derivedValueText(static_cast<DerivedValue>(i)) + '\n';
  }
  if (!summary.refits.empty()) out += refitSummary(summary, inputPath);
  // Guessed species were removed before writing and so are not in summary.leftOut: 2 omissions and
  // 3 guessed species make "5 left out". Names not found are in neither count.
  out += std::to_string(summary.written) + " species written, " +
         std::to_string(summary.leftOut.size() + result.guessedLines.size()) +
         " left out, " + std::to_string(repairs) + " repairs\n";
  return out;
}

}  // namespace varnel
