#include "check/wrong_form.h"

#include <algorithm>
#include <string>
#include <string_view>

#include "check/finding_codes.h"
#include "check/message_text.h"
#include "check/stop_and_resume.h"

namespace varnel {

namespace {

const char* formOption(FileForm form) {
  return form == FileForm::newForm ? "-new" : "-old";
}

FileForm otherForm(FileForm form) {
  return form == FileForm::newForm ? FileForm::oldForm : FileForm::newForm;
}
bool hasValue(const Finding& finding, std::string_view name) {
  for (const auto& [key, value] : finding.values) {
    if (key == name) return true;
  }
  return false;
}

}  // namespace

// Of the kinds in the outcome group, a term count decides only when the
// reader cannot store it, and a species no range covers at 298.15 K only
// once reportStop has marked it as where the report stops.
bool mayDecideOutcome(const Finding& finding) {
  if (!findingKind(finding.code).in(FindingGroup::outcome)) return false;
  return finding.code != FindingCode::termCount || isFatalTermCount(finding);
}

bool decidesOutcome(const Finding& finding) {
  return mayDecideOutcome(finding) &&
         (finding.code != FindingCode::no298Range ||
          hasValue(finding, "rowsBeforeStop"));
}

std::optional<OtherFormReading> wrongFormReading(const FileText& raw,
                                                 const ReadLog& log,
                                                 StatusCode loaded,
                                                 unsigned jobs) {
  // Reading the file again costs as much as the check; a file that reads
  // well as asked is not in the other form.
  if (!readsBadlyAsAsked(log, loaded)) return std::nullopt;
  const OtherFormReading other = readAsOtherForm(raw, log.form(), jobs);
  if (!looksLikeOtherForm(log, loaded, other)) return std::nullopt;
  return other;
}

void reportWrongForm(const ReadLog& log, const OtherFormReading& other,
                     std::size_t dropped, std::vector<Finding>& findings) {
  const bool newForm = log.newForm();
  const std::size_t before = findings.size();
  std::erase_if(findings, [](const Finding& finding) {
    return !decidesOutcome(finding);
  });
  const std::size_t left = dropped + before - findings.size();
  const std::size_t otherWritten = other.records - other.unreadable;
  const std::size_t written =
      log.namedRecords - log.recordsWithUnreadableNumbers;
  Finding finding = makeFinding(
      FindingCode::wrongForm, log.headerLine,
      std::string("the file looks like the ") +
          (newForm ? "old (7-coefficient)" : "new (9-coefficient)") +
          " form: read so, " + std::to_string(otherWritten) + " of " +
          counted(other.records, "record") + " read as written, against " +
          std::to_string(written) + " of " + std::to_string(log.namedRecords) +
          " as asked; check it with " + formOption(otherForm(log.form())));
  finding.values = {
      {"recordsOtherForm", static_cast<double>(other.records)},
      {"readAsWrittenOtherForm", static_cast<double>(otherWritten)},
      {"records", static_cast<double>(log.namedRecords)},
      {"readAsWritten", static_cast<double>(written)}};
  finding.texts = {{"suggestedOption", formOption(otherForm(log.form()))}};
  findings.push_back(std::move(finding));
  if (left > 0) {
    findings.push_back(
        makeFinding(FindingCode::leftOut, log.headerLine,
                    counted(left, "finding") +
                        " on the records as read in this form are left out"));
  }
}

}  // namespace varnel
