#ifndef VARNEL_READERS_FORM_RULES_H_
#define VARNEL_READERS_FORM_RULES_H_

#include <span>
#include <string>
#include <vector>

#include "readers/read_options.h"
#include "readers/record_field.h"
#include "readers/record_lines.h"
#include "thermo/species_record.h"

namespace varnel {

// What sets the forms apart for the reader of a section of fits.
struct FormRules {
  // The line of default bounds after THERMO.
  BoundsLineLayout boundsLine;
  // Whether the text after the bounds is kept as the header note.
  bool keepsHeaderNote = false;
  // Reads the rest of a record whose first line lines holds; false when the
  // input ends inside it.
  bool (*frame)(RecordLines& lines);
  // Fills record from the record's lines; 0, or -1 when it is not stored:
  // a blank name (record.name empty), or a fit a range cannot hold.
  int (*decode)(SpeciesRecord& record, std::span<const std::string> lines,
                const std::vector<double>& bounds, const ReadOptions& options);
};

// The rules of the old (7-coefficient) and the new (9-coefficient) form.
extern const FormRules oldFormRules;
extern const FormRules newFormRules;

}  // namespace varnel

#endif  // VARNEL_READERS_FORM_RULES_H_
