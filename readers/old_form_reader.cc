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

const FormRules oldFormRules = {oldFormBoundsLine, false, frameOldFormRecord,
                                decodeOldFormRecord};

}  // namespace varnel
