#ifndef VARNEL_WRITERS_OLD_FORM_WRITER_H_
#define VARNEL_WRITERS_OLD_FORM_WRITER_H_

#include <optional>
#include <string>
#include <vector>

#include "thermo/species_record.h"
#include "writers/field_text.h"
#include "writers/write_summary.h"

namespace varnel {

// Writes the old (7-coefficient) form: "THERMO ALL", the default bounds,
// four 80-column lines per species numbered 1 to 4 in column 80, "END".
// Every record is read back by the old-form decoder before it is kept, so
// what is written reads back exactly as given.
class OldFormWriter {
 public:
  // Appends the THERMO line and the default bounds line (low, common, high)
  // to out; the bounds are those of bounds[0..2], 0 where missing.
  void appendHead(std::string& out, const std::vector<double>& bounds);

  // Appends the four lines of record, which must be as the old form holds
  // it (two ranges, lower first, five terms on T^0 .. T^4, at most five
  // elements), or appends nothing and returns why not: a number that
  // cannot be written exactly in its columns, or lines that would read
  // back otherwise (a low bound near 290 K, a bound the defaults stand
  // in for). appendHead must come first.
  std::optional<Omission> appendRecord(std::string& out,
                                       const SpeciesRecord& record);

  // Appends the END line.
  void appendEnd(std::string& out);

 private:
  std::vector<double> bounds_;  // the default bounds as they read back
  std::vector<std::string> lines_;  // of the record being written
  InexactField inexact_;
  RepeatedNumberFields numbers_;  // texts of the bounds, exponents, zeros
  SpeciesRecord readBack_;
};

}  // namespace varnel

#endif  // VARNEL_WRITERS_OLD_FORM_WRITER_H_
