#include "check/record_findings.h"

#include <algorithm>
#include <iterator>
#include <span>
#include <string_view>
#include <utility>

#include "check/event_findings.h"
#include "check/record_inspection.h"
#include "check/record_text_checks.h"

namespace varnel {

namespace {

// The electron is written as an element E in ionic species; the report has
// no slot for charge, so leaving it out is no loss.
constexpr std::string_view electronSymbol = "E";

// Turns the inspection's observations into findings.
class FieldFindings : public DiagnosticsSink {
 public:
  FieldFindings(FileForm form, std::vector<Finding>& findings)
      : form_(form), findings_(findings) {}

  void report(const ReaderDiagnostic& d) override {
    if (d.event == ReaderEvent::unknownElement && d.text == electronSymbol) {
      return;
    }
    std::optional<Finding> finding = fieldFinding(d, form_);
    if (finding) findings_.push_back(std::move(*finding));
  }
  void recordRead(const FramedRecord&) override {}

 private:
  FileForm form_;
  std::vector<Finding>& findings_;
};

}  // namespace

void RecordFindings::appendTo(std::vector<Finding>& findings) {
  for (std::vector<Finding>* part : {&fields, &tabs, &text, &closing}) {
    findings.insert(findings.end(), std::make_move_iterator(part->begin()),
                    std::make_move_iterator(part->end()));
  }
}

void inspectRecordText(const FramedRecord& framed, FileForm form, bool full,
                       RecordFindings& found) {
  FieldFindings sink(form, found.fields);
  if (form == FileForm::newForm) {
    inspectNewFormRecord(framed.lines, framed.lineNumbers, sink, full);
  } else {
    inspectOldFormRecord(framed.lines, framed.lineNumbers, sink, full);
  }
  if (full && framed.outcome != RecordOutcome::unnamed) {
    checkRecordText(framed, form, found.text);
  }
}

}  // namespace varnel
