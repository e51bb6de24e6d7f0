#ifndef VARNEL_BENCH_RECORD_REPLICATOR_H_
#define VARNEL_BENCH_RECORD_REPLICATOR_H_

#include <cstddef>
#include <string>
#include <vector>

#include "bench/record_generator.h"

namespace varnel::bench {

// Large thermo files made of real records: the records of published files,
// kept byte for byte (line ends included) and written again and again under
// new names, so that a benchmark sees the fields, widths and number shapes
// of real data at any size.
//
// Sources are framed as Varnel frames them: the THERMO line, the bound
// line, then records up to an END line or the end of the file; blank and
// comment lines are skipped wherever they stand and are not copied. Old
// form: four lines per record. New form: a name line, a data line whose
// columns 1-2 give the interval count n, then 3n lines.
//
// Only records that Varnel can evaluate at 298.15 K are kept (decoded with
// the bounds of the first source's header, the header the output carries):
// a report stops at the first species without a fit there, and a benchmark
// has to run to the last row.
//
// Every record written gets a suffix in its name field: '_' and the index of
// the record in the output, zero-padded to a fixed width, so every name is
// unique even where the sources repeat a name. The suffix is written into
// the field in place and no later column moves: old form, the name runs up
// to the first blank of columns 1-18 and may grow into the blanks behind it
// up to one blank before the next text of those columns; new form, the name
// is columns 1-15. A name too long for its suffix is shortened.
class RecordReplicator {
 public:
  explicit RecordReplicator(FileForm form);

  // How one source file was taken in.
  struct SourceSummary {
    std::string path;
    std::size_t records = 0;  // records framed
    std::size_t kept = 0;     // records that cover 298.15 K
  };

  // Reads the records of one file and keeps those that cover 298.15 K. The
  // first file also gives the header and the end line of the output.
  // Returns 0, or -1 with a message in error when the file cannot be read,
  // has no THERMO line, ends inside a record or holds a control byte in a
  // name field.
  int addSource(const std::string& path, std::string& error);

  // Records kept so far, over all sources.
  std::size_t recordCount() const { return records_.size(); }

  const std::vector<SourceSummary>& summaries() const { return summaries_; }

  // The THERMO line and the bound line of the first source.
  void appendHeader(std::string& out) const;

  // Record index modulo recordCount(), named with the suffix of index
  // padded to digits. Needs at least one record. Returns 0, or -1 with a
  // message in error when the suffix does not fit the name field.
  int appendRecord(std::string& out, std::size_t index, std::size_t digits,
                   std::string& error) const;

  // The end line of the first source ("END" when it had none).
  void appendTrailer(std::string& out) const;

 private:
  // One record: its name line split around the name field, the rest of its
  // lines as they stand.
  struct Record {
    std::string nameLine;     // the whole first line with its line end
    std::size_t nameStart;    // first byte of the name within the field
    std::size_t nameLength;   // the name's length
    std::size_t fieldEnd;     // bytes 0..fieldEnd-1 give way to the new name
    std::size_t capacity;     // longest new name the field takes
    std::string otherLines;   // every later line with its line end
  };

  // Keeps a record that covers 298.15 K. Returns -1 with a message in
  // error when its name field holds a control byte.
  int addRecord(const std::vector<std::string>& rawLines,
                const std::string& path, std::size_t lineNumber,
                std::string& error);

  FileForm form_;
  std::string header_;
  std::string trailer_;
  std::vector<double> bounds_;
  std::vector<Record> records_;
  std::vector<SourceSummary> summaries_;
};

// Digits of the suffix for a file of the given number of species: enough
// for the largest index, at least one.
std::size_t suffixDigits(std::size_t species);

// A whole file of species records replicated from the sources, in memory.
// Returns 0, or -1 with a message in error (no source readable, no record
// kept, or a suffix that does not fit).
int replicateThermoFile(FileForm form, const std::vector<std::string>& sources,
                        std::size_t species, std::string& out,
                        std::string& error);

}  // namespace varnel::bench

#endif  // VARNEL_BENCH_RECORD_REPLICATOR_H_
