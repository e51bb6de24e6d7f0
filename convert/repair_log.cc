#include "convert/repair_log.h"

#include <algorithm>
#include <array>
#include <iterator>
#include <span>
#include <utility>

#include "check/event_findings.h"
#include "check/finding_codes.h"
#include "check/file_text.h"
#include "check/record_inspection.h"
#include "convert/clean_record.h"
#include "readers/new_form_layout.h"
#include "readers/old_form_layout.h"
#include "text/control_scan.h"

namespace varnel {

namespace {

// Records whose repairs one thread looks for at a time.
constexpr std::size_t chunkRecords = 2048;

Repair repairOf(const Finding& finding) {
  return {finding.line, finding.column,
          std::string(findingKind(finding.code).name), finding.species,
          finding.message};
}

// Keeps the repairs among what the checker's field rules report: the
// numbers read by a mend and the lines that end too early.
class FieldRepairs : public DiagnosticsSink {
 public:
  FieldRepairs(FileForm form, std::vector<Repair>& repairs)
      : form_(form), repairs_(repairs) {}

  void report(const ReaderDiagnostic& diagnostic) override {
    if (diagnostic.event != ReaderEvent::repairedNumber &&
        diagnostic.event != ReaderEvent::shortLine) {
      return;
    }
    const std::optional<Finding> finding = fieldFinding(diagnostic, form_);
    if (finding && (finding->code == FindingCode::repairedNumber ||
                    finding->code == FindingCode::shortLine)) {
      repairs_.push_back(repairOf(*finding));
    }
  }
  void recordRead(const FramedRecord&) override {}

 private:
  FileForm form_;
  std::vector<Repair>& repairs_;
};

// The line as the reader holds it: the file's line without its control
// bytes (tabs, carriage returns, ...), as LineSource delivers it.
void readerLine(std::string_view raw, std::string& line) {
  line.clear();
  const char* next = raw.data();
  const char* const end = next + raw.size();
  while (next < end) {
    const char* control = findControlByte(next, end);
    line.append(next, static_cast<std::size_t>(control - next));
    next = control + (control < end ? 1 : 0);
  }
}

void addTabRepair(std::string_view rawLine, std::size_t line,
                  std::string_view species, std::vector<Repair>& repairs) {
  const std::size_t column = shiftingTabColumn(rawLine);
  if (column != 0) repairs.push_back(repairOf(tabFinding(line, column, species)));
}

}  // namespace

RepairLog::RepairLog(FileForm form, const FileText& text, RecordOrder& order)
    : form_(form), text_(text), order_(order) {
  // Room for a record of the old form's four lines on every line: most of
  // a file is records, and its lines are counted already.
  lineNumbers_.reserve(text.lineCount());
  places_.reserve(text.lineCount() / oldFormRecordLines);
}

void RepairLog::report(const ReaderDiagnostic& diagnostic) {
  order_.report(diagnostic);
  if (diagnostic.event != ReaderEvent::boundsLine) return;
  addTabRepair(text_.line(diagnostic.line), diagnostic.line, {},
               fileRepairs_);
  FieldRepairs sink(form_, fileRepairs_);
  inspectBoundsLine(sink, diagnostic.text, diagnostic.line,
                    form_ == FileForm::newForm ? newFormBoundsLine
                                               : oldFormBoundsLine);
}

void RepairLog::recordRead(const FramedRecord& record) {
  order_.recordRead(record);
  places_.push_back({lineNumbers_.size(), record.lineNumbers.size(),
                     record.outcome, record.keptLine,
                     std::string(record.record.name)});
  lineNumbers_.insert(lineNumbers_.end(), record.lineNumbers.begin(),
                      record.lineNumbers.end());
}

void RepairLog::recordRepairs(const Place& place, LineCursor& cursor,
                              std::vector<std::string>& lines,
                              std::vector<Repair>& repairs) const {
  const std::span<const std::size_t> numbers(
      lineNumbers_.data() + place.firstNumber, place.lines);
  const std::size_t first = numbers.empty() ? 0 : numbers.front();
  if (place.outcome == RecordOutcome::unnamed) {
    // The inspection passes over a record without a name.
    repairs.push_back(repairOf(emptyNameFinding(first, form_)));
    return;
  }
  const bool duplicate = place.outcome == RecordOutcome::duplicate;
  // Most records hold nothing to list (convert/clean_record.h).
  constexpr std::size_t heldLines = 32;
  std::array<std::string_view, heldLines> raw;
  const bool isHeld = numbers.size() <= heldLines;
  if (isHeld) {
    for (std::size_t i = 0; i < numbers.size(); ++i) {
      raw[i] = cursor.line(numbers[i]);
    }
    const std::span<const std::string_view> record(raw.data(),
                                                   numbers.size());
    if (form_ == FileForm::newForm ? newFormRecordIsClean(record)
                                   : oldFormRecordIsClean(record)) {
      if (duplicate) {
        repairs.push_back(
            repairOf(duplicateFinding(first, place.name, place.keptLine)));
      }
      return;
    }
  }
  if (lines.size() < numbers.size()) lines.resize(numbers.size());
  for (std::size_t i = 0; i < numbers.size(); ++i) {
    readerLine(isHeld ? raw[i] : cursor.line(numbers[i]), lines[i]);
  }
  const std::span<const std::string> record(lines.data(), numbers.size());
  FieldRepairs sink(form_, repairs);
  if (form_ == FileForm::newForm) {
    inspectNewFormRecord(record, numbers, sink, false);
  } else {
    inspectOldFormRecord(record, numbers, sink, false);
  }
  for (std::size_t i = 0; i < numbers.size(); ++i) {
    addTabRepair(isHeld ? raw[i] : cursor.line(numbers[i]), numbers[i],
                 place.name, repairs);
  }
  if (duplicate) {
    repairs.push_back(
        repairOf(duplicateFinding(first, place.name, place.keptLine)));
  }
}

int RepairLog::collectRepairs(unsigned jobs,
                              std::vector<Repair>& repairs) const {
  WorkerPool pool(jobs);
  return collectRepairs(pool, repairs);
}

int RepairLog::collectRepairs(WorkerPool& pool,
                              std::vector<Repair>& repairs) const {
  const std::size_t chunks =
      (places_.size() + chunkRecords - 1) / chunkRecords;
  std::vector<std::vector<Repair>> found(chunks);
  pool.start(chunks, [&](std::size_t c) {
    const std::size_t last = std::min(places_.size(), (c + 1) * chunkRecords);
    LineCursor cursor(text_);
    std::vector<std::string> lines;
    for (std::size_t i = c * chunkRecords; i < last; ++i) {
      recordRepairs(places_[i], cursor, lines, found[c]);
    }
  });
  if (pool.wait() != RunStatus::ok) return -1;
  repairs = fileRepairs_;
  for (std::vector<Repair>& part : found) {
    std::move(part.begin(), part.end(), std::back_inserter(repairs));
  }
  std::stable_sort(
      repairs.begin(), repairs.end(),
      [](const Repair& a, const Repair& b) { return a.line < b.line; });
  return 0;
}

}  // namespace varnel
