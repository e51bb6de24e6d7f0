#ifndef VARNEL_CONVERT_H_
#define VARNEL_CONVERT_H_

// Converting a thermo file as varnel-convert does: its species, read as
// Varnel reads them, written in the old form, the new form or YAML, each
// record read back before it is kept so that what is written reads back
// exactly. The output is written whole or not at all, through a temporary
// file beside it renamed into place; the input is never overwritten.
//
// Nothing here throws or prints; what can fail returns a Status.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "varnel/export.h"
#include "varnel/file_form.h"
#include "varnel/refit_types.h"
#include "varnel/status.h"
#include "varnel/target_form.h"
#include "varnel/writer.h"

namespace varnel {

// The refit of species the old form cannot hold as they are (--refit).
struct ConversionRefit {
  RefitOptions options;  // --tmid, --t-high, --smooth
  // --max-cp-error: a refit whose max |dCp/R| is above it is left out;
  // without it, one above 0.25 is written with a warning.
  std::optional<double> maxCpError;
};

// What to convert and how, one member per option of varnel-convert.
struct ConversionOptions {
  FileForm form = FileForm::oldForm;       // -new, -old
  TargetForm target = TargetForm::oldForm; // --to
  // --species, --species-from: the species to write, in this order
  // (appendSpeciesList, appendSpeciesOfText); all of the file's when empty.
  std::vector<std::string> species;
  bool sortByName = false;                 // --sort
  // --refit, with the target the old form only.
  std::optional<ConversionRefit> refit;
  // -j: threads to read and write on; 0 for the cores it may run on, at
  // most 8. The output is the same bytes whatever it is.
  unsigned jobs = 0;
  // --common-temperature: the old form's common temperature of every
  // record, K, read in place of columns 66-73; not set, the columns are
  // read. As CheckRequest::commonTemperature.
  std::optional<double> commonTemperature;
  // --as-varnel-reads: a species whose reading is a guess (its text cut,
  // shifted or split, a number not read as its text says) is written as
  // Varnel reads it, each such field listed, instead of left out.
  bool asVarnelReads = false;
};

// One repair the readers made, as the canonical rewrite lists it.
struct ConversionRepair {
  std::size_t line = 0;    // physical line, from 1
  std::size_t column = 0;  // 0 for none
  std::string code;        // varnel-check's: repaired-number,
                           // unreadable-number, short-line, tab, duplicate,
                           // duplicate-identical, empty-name
  std::string species;
  std::string message;
  // Whether the value read is a guess (the text cut, shifted or split):
  // its species is left out but with asVarnelReads.
  bool guess = false;
};

// What a conversion did.
struct ConversionResult {
  std::size_t written = 0;
  std::vector<LeftOut> leftOut;          // in the order of the species given
  std::vector<std::string> notFound;     // asked for, not in the file
  // The canonical rewrite's repairs; every conversion's guesses in the
  // records it would write.
  std::vector<ConversionRepair> repairs;
  // Species left out because their reading is a guess (without
  // asVarnelReads): the first line of the record of each.
  std::vector<std::size_t> guessedLines;
  // The messages varnel-convert writes to standard error for this run,
  // each line ending in a line feed: what was left out, derived, refitted
  // or repaired and the summary "N species written, M left out, R
  // repairs"; on failure the one line "PATH: error: REASON".
  std::string messages;

  // Whether everything asked for was written: varnel-convert's exit 0.
  bool complete() const {
    return leftOut.empty() && notFound.empty() && guessedLines.empty();
  }
};

// Converts the file at inputPath into outputPath ("-" for the process's
// standard output, in binary mode)
// as options say, and sets result. Returns ok when the output was written,
// also with species left out or not found (see complete()); badInput when
// the input cannot be opened or read, writeFailed when the output cannot
// be written or is the input file itself; invalidArgument for a refit with
// a target other than the old form, a temperature writableTemperature
// refuses or a maxCpError that is not a finite number of 0 or more, or a
// commonTemperature varnel-convert refuses (the message is its own);
// outOfMemory. On failure nothing is
// written and the message is the reason ("the output is the input file").
VARNEL_API Status convertFile(const std::string& inputPath,
                              const std::string& outputPath,
                              const ConversionOptions& options,
                              ConversionResult& result);

// Whether kelvin can be a temperature of a refit (the common temperature,
// the highest): one the old form's bound columns hold as it is, positive,
// below 10000 K, with at most three decimals.
VARNEL_API bool writableTemperature(double kelvin) noexcept;

// Appends the names of a comma-separated list ("CH4, O2,CO2") to species,
// as --species does: blanks around a name dropped, empty names skipped.
// Returns ok, or outOfMemory.
VARNEL_API Status appendSpeciesList(std::string_view list,
                                  std::vector<std::string>& species);

// Appends the names of a species file's text to species, as --species-from
// does: one name per line, or a mechanism file's SPECIES ... END section;
// '!' begins a comment. Returns ok, or outOfMemory.
VARNEL_API Status appendSpeciesOfText(std::string_view text,
                                    std::vector<std::string>& species);

}  // namespace varnel

#endif  // VARNEL_CONVERT_H_
