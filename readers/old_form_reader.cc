/*
 * Plugs the old form into the shared record loop through one rules table, whose frame function
 * gathers a record's lines before its decode function turns them into a species.
 */
#include "readers/form_rules.h"
#include "readers/old_form_layout.h"
#include "readers/old_form_record.h"

namespace varnel {

namespace {

// Every old-form record is four lines, whatever they hold.
bool frameOldFormRecord(RecordLines& lines) {
  return lines.readUpTo(oldFormRecordLines);
}

}  // namespace

// Returns -1 only for a blank name; the caller then passes the record over and reads on.
int decodeOldForm(SpeciesRecord& record, std::span<const std::string> lines,
                  const std::vector<double>& bounds,
                  const ReadOptions& options) {
  return decodeOldFormRecord(record, lines, bounds, options);
}

const FormRules oldFormRules = {oldFormBoundsLine, false, frameOldFormRecord,
                                decodeOldForm};

}  // namespace varnel
