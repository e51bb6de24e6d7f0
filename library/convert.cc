/*
 * Runs a file-to-file conversion for callers of the library and collects species names into a
 * caller's vector. convertFile refuses options it cannot use, then passes translated ones to
 * runConversion, which describes its outcome in a ConversionEnd. A failed path there decides the
 * status; otherwise publish moves the converter's lists into the public result.
 */
#include "varnel/convert.h"

#include <cmath>
#include <new>
#include <sstream>
#include <utility>

#include "check/common_temperature.h"
#include "convert/conversion.h"
#include "convert/conversion_run.h"
#include "convert/species_list.h"

namespace varnel {

namespace {

// The converter's options of a request: each option of the program once.
ConvertOptions convertOptionsOf(const ConversionOptions& options) {
  ConvertOptions internal;
  internal.form = options.form;
  internal.target = options.target;
  internal.species = options.species;
  internal.sortByName = options.sortByName;
  internal.commonTemperature = options.commonTemperature;
  internal.asVarnelReads = options.asVarnelReads;
  // internal.refit stays at its default when no refit was asked for. convertFile has already
  // checked the temperatures and the error limit copied here.
  if (options.refit) {
    internal.refit = RefitPolicy{options.refit->options,
                                 options.refit->maxCpError};
  }
  return internal;
}

// Empties internal as it goes: names and messages are moved, while each omission's reason becomes
// its code text.
void publish(ConvertResult&& internal, ConversionResult& result) {
  result.written = internal.summary.written;
  for (Omission& omission : internal.summary.leftOut) {
    result.leftOut.push_back({std::move(omission.species),
                              omissionCode(omission.reason),
                              std::move(omission.message)});
  }
  result.notFound = std::move(internal.notFound);
  result.guessedLines = std::move(internal.guessedLines);
  for (Repair& repair : internal.repairs) {
    // The last field is a flag, true just for a repair whose kind is guess.
    result.repairs.push_back({repair.line, repair.column,
                              std::move(repair.code),
                              std::move(repair.species),
                              std::move(repair.message),
                              repair.kind == RepairKind::guess});
  }
}

Status outOfMemory() {
  return {StatusCode::outOfMemory, statusText(StatusCode::outOfMemory)};
}

}  // namespace

Status convertFile(const std::string& inputPath, const std::string& outputPath,
                   const ConversionOptions& options,
                   ConversionResult& result) {
  result = {};
  const std::string unusable =
      commonTemperatureProblem(options.commonTemperature, options.form);
  if (!unusable.empty()) return {StatusCode::invalidArgument, unusable};
  if (options.refit) {
    if (options.target != TargetForm::oldForm) {
      return {StatusCode::invalidArgument,
              "a refit writes the old form: its target must be the old form"};
    }
    const ConversionRefit& refit = *options.refit;
    // The common temperature counts only under the fixed rule, so under another rule its value is
    // not looked at; the highest temperature is checked for every refit. By the message's limits,
    // 1000.125 K fits and 10000 K does not.
    if ((refit.options.rule == CommonTemperatureRule::fixed &&
         !writableTemperature(refit.options.commonTemperature)) ||
        !writableTemperature(refit.options.highestTemperature)) {
      return {StatusCode::invalidArgument,
              "a refit's temperature must be below 10000 K with at most "
              "three decimals"};
    }
    // The comparison is negated so that NaN is refused too, since NaN >= 0.0 is false. Infinity
    // passes the comparison and is stopped by isfinite. An unset limit skips the check, and 0 is
    // accepted.
    if (refit.maxCpError &&
        !(*refit.maxCpError >= 0.0 && std::isfinite(*refit.maxCpError))) {
      return {StatusCode::invalidArgument,
              "a refit's largest Cp/R error must be a finite number, 0 or "
              "more"};
    }
  }
  try {
    std::ostringstream messages;
    ConversionEnd end;
    RunOptions run;
    run.jobs = options.jobs;
    runConversion(inputPath, outputPath, convertOptionsOf(options), messages,
                  run, &end);
    // Taken before the failure check, so the caller gets the messages of a failed conversion as
    // well.
    result.messages = messages.str();
    if (!end.failedPath.empty()) {
      // With input a.dat and output b.dat, a failure at b.dat gives writeFailed and one at a.dat
      // gives badInput. When the output is "-", it is badInput whichever path failed.
      const StatusCode code = end.failedPath == outputPath && outputPath != "-"
                                  ? StatusCode::writeFailed
                                  : StatusCode::badInput;
      return {code, end.failure};
    }
    publish(std::move(end.result), result);
    return {};
  } catch (const std::bad_alloc&) {
    // Drops everything, messages included, because publish may have stopped halfway.
    result = {};
    return outOfMemory();
  }
}

Status appendSpeciesList(std::string_view list,
                         std::vector<std::string>& species) {
  try {
    addListedSpecies(list, species);
    return {};
  } catch (const std::bad_alloc&) {
    return outOfMemory();
  }
}

Status appendSpeciesOfText(std::string_view text,
                           std::vector<std::string>& species) {
  try {
    addSpeciesOfText(text, species);
    return {};
  } catch (const std::bad_alloc&) {
    return outOfMemory();
  }
}

}  // namespace varnel
