#ifndef VARNEL_CHECK_RECORD_FINDINGS_H_
#define VARNEL_CHECK_RECORD_FINDINGS_H_

// The findings on a record's own text: the inspection of its fields and
// of its unread text, which depend on its lines and its decoded record
// alone.

#include <cstddef>
#include <string>
#include <vector>

#include "check/finding.h"
#include "check/framing_slip.h"
#include "readers/diagnostics.h"
#include "thermo/species_record.h"
#include "varnel/file_form.h"

namespace varnel {

// The findings on one record, in four parts, in the order they are given.
struct RecordFindings {
  // What inspectOldFormRecord or inspectNewFormRecord reports, in its
  // order (the electron, E, is no unknown element).
  std::vector<Finding> fields;
  // Tabs that move text, from the file's lines.
  std::vector<Finding> tabs;
  // What checkRecordText finds; nothing for a record without a name.
  std::vector<Finding> text;
  // The empty name or the duplicate.
  std::vector<Finding> closing;
  // Where the record's lines show that Varnel's framing slips, when they
  // were looked at.
  SlipSeen slip;

  // Appends the four parts to findings in that order.
  void appendTo(std::vector<Finding>& findings);
};

// Adds to found's fields and text what the text of framed, a record of
// form, holds. Without full the element fields are not judged and
// checkRecordText is left out.
void inspectRecordText(const FramedRecord& framed, FileForm form, bool full,
                       RecordFindings& found);

}  // namespace varnel

#endif  // VARNEL_CHECK_RECORD_FINDINGS_H_
