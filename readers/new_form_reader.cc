#include "readers/form_rules.h"
#include "readers/new_form_layout.h"
#include "readers/new_form_record.h"

namespace varnel {

namespace {

// Records are framed by counting: a name line, a data line whose interval
// count gives n, then n groups of interval lines whatever they hold.
bool frameNewFormRecord(RecordLines& lines) {
  return lines.readUpTo(newFormHeadLines) &&
         lines.readUpTo(
             newFormRecordLines(newFormIntervalCount(lines.line(1))));
}

}  // namespace

// No option changes what a new-form record says.
int decodeNewForm(SpeciesRecord& record, std::span<const std::string> lines,
                  const std::vector<double>& bounds, const ReadOptions&) {
  return decodeNewFormRecord(record, lines, bounds);
}

const FormRules newFormRules = {newFormBoundsLine, true, frameNewFormRecord,
                                decodeNewForm};

}  // namespace varnel
