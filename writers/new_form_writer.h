#ifndef VARNEL_WRITERS_NEW_FORM_WRITER_H_
#define VARNEL_WRITERS_NEW_FORM_WRITER_H_

#include <optional>
#include <string>
#include <vector>

#include "thermo/species_record.h"
#include "writers/field_text.h"
#include "writers/write_summary.h"

namespace varnel {

// Writes the new (9-coefficient) form: "thermo", the bounds line, per
// species a name line, a data line and three lines per interval, all of
// 80 columns, then "END". Every record is read back by the new-form
// decoder before it is kept, so what is written reads back as given.
class NewFormWriter {
 public:
  // Appends the THERMO line and the bounds line: bounds[0..3], 0 where
  // missing, and from column 41 the note, when there is one.
  void appendHead(std::string& out, const std::vector<double>& bounds,
                  std::string_view note);

  // Appends the lines of record (at most five elements), or nothing and
  // returns why not: a number that cannot be written exactly, or lines
  // that would read back otherwise (a bound the defaults stand in for).
  // With derivedValues the molecular weight, the heat of formation and
  // H(298.15)-H(0) are derived ones and may be rounded to their columns;
  // otherwise they too read back exactly. appendHead must come first.
  std::optional<Omission> appendRecord(std::string& out,
                                       const SpeciesRecord& record,
                                       bool derivedValues);

  // Appends the END line.
  void appendEnd(std::string& out);

 private:
  std::vector<double> bounds_;  // the bounds as they read back
  std::vector<std::string> lines_;  // of the record being written
  InexactField inexact_;
  RepeatedNumberFields numbers_;  // texts of the bounds, exponents, zeros
  SpeciesRecord readBack_;
};

}  // namespace varnel

#endif  // VARNEL_WRITERS_NEW_FORM_WRITER_H_
