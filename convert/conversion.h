#ifndef VARNEL_CONVERT_CONVERSION_H_
#define VARNEL_CONVERT_CONVERSION_H_

#include <cstddef>
#include <istream>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "text/run_options.h"
#include "varnel/file_form.h"
#include "writers/refit_writing.h"
#include "writers/write_summary.h"

namespace varnel {

class FileText;

// What to convert, and to what.
struct ConvertOptions {
  FileForm form = FileForm::oldForm;  // the input's form
  TargetForm target = TargetForm::oldForm;
  // The species to write, in this order; all of the file's when empty.
  std::vector<std::string> species;
  bool sortByName = false;  // name order instead of the file's (or the list's)
  // Old form: the common temperature of every record in place of columns
  // 66-73 (readers/read_options.h); not set, the columns are read.
  std::optional<double> commonTemperature;
  // To the old form: refit what it cannot hold as it is (writeThermo).
  std::optional<RefitPolicy> refit;
  // Keep a record whose reading is a guess (a line that ends inside a
  // number, a tab that moved fields, blanks inside a number, a number not
  // read as its text says) as Varnel reads it, listing each such field,
  // instead of leaving it out.
  bool asVarnelReads = false;
};

// How sure Varnel's reading of what a repair lists is.
enum class RepairKind {
  // The text has one plain meaning, which is written: an exponent without
  // its letter, fields missing whole from a short line, a tab that moves
  // no number, a duplicate or a record without a name dropped.
  certain,
  // The text was cut, shifted or split, or a number is not read as its
  // text says: the value read is a guess.
  guess,
  // Nothing is repaired: a copy of an earlier record, with the same fit,
  // dropped (duplicate-identical).
  note,
};

// One repair the readers made while reading, as the checker names it:
// repaired-number, unreadable-number, short-line, tab, duplicate,
// duplicate-identical, empty-name.
struct Repair {
  std::size_t line = 0;    // physical line, from 1
  std::size_t column = 0;  // 0 for none
  std::string code;
  std::string species;
  std::string message;  // the checker's
  RepairKind kind = RepairKind::certain;
  // For a guess, which value is guessed, as a clause: "its value is a
  // guess", "lower a6, cut after \"-1.0422\", is a guess".
  std::string guess;
  std::size_t recordLine = 0;  // the first line of its record; 0 for none
};

// What a conversion did.
struct ConvertResult {
  WriteSummary summary;
  std::vector<std::size_t> leftOutLines;  // first line of each left out
  std::vector<std::size_t> refitLines;    // first line of each refitted
  std::vector<std::string> notFound;      // asked for, not in the file
  std::size_t duplicates = 0;             // records dropped: a name seen
  std::size_t unnamed = 0;                // records skipped: a blank name
  // The canonical rewrite (the input's form again) lists every repair;
  // every conversion lists the guesses in the records it would write.
  std::vector<Repair> repairs;
  // Species left out because their reading is a guess (without
  // asVarnelReads): the first line of the record of each.
  std::vector<std::size_t> guessedLines;
  bool guessesKept = false;  // asVarnelReads: the guesses are written
};

// Whether the conversion writes the input's own form again: the canonical
// rewrite, which lists the readers' repairs.
bool isCanonicalRewrite(const ConvertOptions& options);

// Reads the thermo file in input (binary) as Varnel reads it and writes
// the species asked for to out in the target form: in the file's order of
// first records, the list's order when species are named, or name order.
// The records are written (and the canonical rewrite's repairs looked
// for) on run.jobs threads (0: defaultJobs()); the output is the same
// whatever it is. Returns 0, or -1 when the input cannot be read (message
// then says why and nothing is written) or out fails.
int convertStream(std::istream& input, const ConvertOptions& options,
                  std::ostream& out, ConvertResult& result,
                  std::string& message, const RunOptions& run = {});

// The same from a file's bytes held whole, read on run.jobs threads
// (readers/parallel_reader.h); text is released once it is read.
int convertText(FileText& text, const ConvertOptions& options,
                std::ostream& out, ConvertResult& result,
                std::string& message, const RunOptions& run = {});

}  // namespace varnel

#endif  // VARNEL_CONVERT_CONVERSION_H_
