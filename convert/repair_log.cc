#include "convert/repair_log.h"

#include <algorithm>
#include <array>
#include <iterator>
#include <span>
#include <utility>

#include "check/duplicate_difference.h"
#include "check/event_findings.h"
#include "check/finding_codes.h"
#include "check/file_text.h"
#include "check/message_text.h"
#include "check/record_inspection.h"
#include "convert/clean_record.h"
#include "readers/fit_bounds.h"
#include "readers/new_form_layout.h"
#include "readers/old_form_layout.h"
#include "text/control_scan.h"
#include "text/line_helpers.h"
#include "text/number_parsing.h"

namespace varnel {

namespace {

// Records whose repairs one thread looks for at a time.
constexpr std::size_t chunkRecords = 2048;

Repair repairOf(const Finding& finding, std::size_t recordLine) {
  Repair repair;
  repair.line = finding.line;
  repair.column = finding.column;
  repair.code = findingKind(finding.code).name;
  repair.species = finding.species;
  repair.message = finding.message;
  repair.recordLine = recordLine;
  return repair;
}

Repair guessOf(const Finding& finding, std::size_t recordLine,
               std::string guess) {
  Repair repair = repairOf(finding, recordLine);
  repair.kind = RepairKind::guess;
  repair.guess = std::move(guess);
  return repair;
}

constexpr std::string_view valueGuessed = "its value is a guess";

// Keeps the repairs among what the checker's field rules report, each
// told certain or a guess: a number read by a mend is certain unless
// blanks inside it were filled in (the text split), a number not read as
// its text says is a guess, and a line that ends too early is certain
// unless it ends inside a number (the text cut).
class FieldRepairs : public DiagnosticsSink {
 public:
  FieldRepairs(FileForm form, std::vector<Repair>& repairs)
      : form_(form), repairs_(repairs) {}

  void report(const ReaderDiagnostic& diagnostic) override {
    if (diagnostic.event != ReaderEvent::repairedNumber &&
        diagnostic.event != ReaderEvent::unreadableNumber &&
        diagnostic.event != ReaderEvent::shortLine) {
      return;
    }
    const std::optional<Finding> finding = fieldFinding(diagnostic, form_);
    if (!finding) return;
    const std::size_t record = diagnostic.recordLine;
    switch (finding->code) {
      case FindingCode::repairedNumber:
        repairs_.push_back(
            diagnostic.text == diagnostic.read
                ? repairOf(*finding, record)
                : guessOf(*finding, record, std::string(valueGuessed)));
        return;
      case FindingCode::unreadableNumber:
        repairs_.push_back(
            guessOf(*finding, record, std::string(valueGuessed)));
        return;
      case FindingCode::shortLine: {
        if (diagnostic.read.empty()) {
          repairs_.push_back(repairOf(*finding, record));
          return;
        }
        // The field the line ends inside comes first among those named.
        const std::string_view names = diagnostic.what;
        const std::string_view cut = names.substr(0, names.find(','));
        repairs_.push_back(guessOf(
            *finding, record,
            std::string(cut) + ", cut after " +
                quotedText(trimBlanks(diagnostic.read)) + ", is a guess"));
        return;
      }
      default:
        return;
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
    // Steps over the control byte, but not past the end when none was found. "A\tB\r" becomes "AB"
    // in two appends.
    next = control + (control < end ? 1 : 0);
  }
}

// The first number field on line `line` of a record (0-based) that ends at
// or after column of the reader's line, as a message names it; empty when
// none does.
std::string numberFieldFrom(FileForm form, std::size_t line,
                            std::size_t column) {
  if (form == FileForm::newForm) {
    const std::size_t layoutLine =
        line < newFormHeadLines
            ? line
            : newFormHeadLines + (line - newFormHeadLines) %
                                     newFormLinesPerInterval;
    for (const NewFormField& field : newFormLayout) {
      switch (field.what) {
        case NewFormItem::name:
        case NewFormItem::remark:
        case NewFormItem::referenceCode:
        case NewFormItem::elementSymbol:
        case NewFormItem::atomCount:
          continue;
        default:
          break;
      }
      if (field.line != layoutLine || field.lastColumn() < column) continue;
      std::string name(field.label);
      if (line >= newFormHeadLines) {
        name += " of interval " +
                std::to_string(1 + (line - newFormHeadLines) /
                                       newFormLinesPerInterval);
      }
      return name;
    }
    return {};
  }
  for (const OldFormField& field : oldFormLayout) {
    const bool number = field.what == OldFormItem::lowBound ||
                        field.what == OldFormItem::highBound ||
                        field.what == OldFormItem::commonBound ||
                        field.what == OldFormItem::coefficient;
    if (number && field.line == line && field.lastColumn() >= column) {
      return std::string(field.label);
    }
  }
  return {};
}

// The column on the reader's line, control bytes dropped, where the text
// after column of rawLine lands.
std::size_t readerColumn(std::string_view rawLine, std::size_t column) {
  std::size_t landing = 1;
  for (std::size_t i = 0; i + 1 < column && i < rawLine.size(); ++i) {
    if (!isControlByte(rawLine[i])) ++landing;
  }
  return landing;
}

// A guess for each new-form number of the record's lines (the reader's)
// that the checker does not look at for a short line, where the line ends
// inside it after its text; lineNumbers are their physical lines.
void addCutNumbers(std::span<const std::string> lines,
                   std::span<const std::size_t> lineNumbers,
                   std::size_t recordLine, std::string_view species,
                   std::vector<Repair>& repairs) {
  const auto cut = [&](std::size_t index, const NewFormField& field,
                       const std::string& where) {
    const std::string_view line = lines[index];
    if (line.size() < field.column || line.size() >= field.lastColumn() ||
        line.back() == ' ') {
      return;
    }
    const std::string name = std::string(field.label) + where;
    Repair repair;
    repair.line = lineNumbers[index];
    repair.column = line.size() + 1;
    repair.code = findingKind(FindingCode::shortLine).name;
    repair.species = species;
    repair.message = "the line ends after column " +
                     std::to_string(line.size()) + ", inside " + name +
                     ": the missing part reads as blank";
    repair.kind = RepairKind::guess;
    repair.guess = name + ", cut after " +
                   quotedText(trimBlanks(line.substr(field.column - 1))) +
                   ", is a guess";
    repair.recordLine = recordLine;
    repairs.push_back(std::move(repair));
  };
  if (lines.size() < newFormHeadLines) return;
  for (const NewFormItem item :
       {NewFormItem::molecularWeight, NewFormItem::heatOfFormation}) {
    for (const NewFormField& field : newFormLayout) {
      if (field.what == item) cut(field.line, field, {});
    }
  }
  constexpr NewFormField h298 =
      fieldOf(newFormLayout, NewFormItem::h298MinusH0, 0, 1);
  for (std::size_t k = 0;
       newFormHeadLines + (k + 1) * newFormLinesPerInterval <= lines.size();
       ++k) {
    cut(h298.line + k * newFormLinesPerInterval, h298,
        " of interval " + std::to_string(k + 1));
  }
}

// A tab that moves text after it: a guess where it moves a number field,
// whose text Varnel reads one column further left. recordLine is the
// first line of its record (0 for the line of default bounds) and index
// the line's place in it.
void addTabRepair(FileForm form, std::string_view rawLine, std::size_t line,
                  std::size_t recordLine, std::size_t index,
                  std::string_view species, std::vector<Repair>& repairs) {
  const std::size_t column = shiftingTabColumn(rawLine);
  if (column == 0) return;
  const Finding finding = tabFinding(line, column, species);
  // The tab's column on the reader's line, where the text after it lands.
  const std::size_t landing = readerColumn(rawLine, column);
  const BoundsLineLayout& bounds =
      form == FileForm::newForm ? newFormBoundsLine : oldFormBoundsLine;
  const std::string field =
      recordLine != 0 ? numberFieldFrom(form, index, landing)
      : landing < bounds.endColumn()
          ? "default bound " + std::to_string(1 + (landing - 1) / bounds.width)
          : std::string();
  if (field.empty()) {
    repairs.push_back(repairOf(finding, recordLine));
  } else {
    repairs.push_back(
        guessOf(finding, recordLine,
                field + " and the fields after it are a guess"));
  }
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
  const std::string_view raw = text_.line(diagnostic.line);
  addTabRepair(form_, raw, diagnostic.line, 0, 0, {}, fileRepairs_);
  FieldRepairs sink(form_, fileRepairs_);
  const BoundsLineLayout& layout =
      form_ == FileForm::newForm ? newFormBoundsLine : oldFormBoundsLine;
  inspectBoundsLine(sink, diagnostic.text, diagnostic.line, layout);

  // Which default bounds are guesses: the one a number's repair stands in,
  // every one from where a tab's text lands.
  boundsLine_ = diagnostic.line;
  for (const Repair& repair : fileRepairs_) {
    if (repair.kind != RepairKind::guess) continue;
    const bool tab = repair.code == findingKind(FindingCode::tab).name;
    const std::size_t column =
        tab ? readerColumn(raw, repair.column) : repair.column;
    const std::size_t first = (column - 1) / layout.width;
    for (std::size_t i = first; i < (tab ? layout.count : first + 1); ++i) {
      if (i < guessedBounds_.size() && guessedBounds_[i].empty()) {
        guessedBounds_[i] = repair.code;
      }
    }
  }
}

void RepairLog::addBoundRepairs(std::span<const std::size_t> numbers,
                                std::size_t first, std::string_view species,
                                std::vector<Repair>& repairs) const {
  std::string line;
  // The field of line index (of the record), read as the decoder reads it,
  // takes default bound when it counts as missing.
  const auto take = [&](std::size_t index, std::size_t column,
                        std::size_t width, std::string_view name,
                        std::size_t bound) {
    if (bound >= guessedBounds_.size() || guessedBounds_[bound].empty()) {
      return;
    }
    readerLine(text_.line(numbers[index]), line);
    if (!boundIsMissing(parseReal(cutField(line, column, width)))) return;
    Repair repair;
    repair.line = numbers[index];
    repair.column = column;
    repair.code = guessedBounds_[bound];
    repair.species = species;
    repair.message = "the " + std::string(name) + " takes default bound " +
                     std::to_string(bound + 1) + " of line " +
                     std::to_string(boundsLine_);
    repair.kind = RepairKind::guess;
    repair.guess = "that bound is a guess";
    repair.recordLine = first;
    repairs.push_back(std::move(repair));
  };
  if (form_ == FileForm::oldForm) {
    if (numbers.size() < oldFormRecordLines) return;
    for (const OldFormField& field : oldFormLayout) {
      const std::size_t bound = field.what == OldFormItem::lowBound ? 0
                                : field.what == OldFormItem::commonBound ? 1
                                : field.what == OldFormItem::highBound ? 2
                                                                         : 3;
      if (bound < oldFormBoundsLine.count) {
        take(field.line, field.column, field.width, field.label, bound);
      }
    }
    return;
  }
  constexpr NewFormField low = fieldOf(newFormLayout, NewFormItem::lowBound,
                                       0, 1);
  constexpr NewFormField high = fieldOf(newFormLayout, NewFormItem::highBound,
                                        0, 1);
  for (std::size_t k = 0;
       newFormHeadLines + (k + 1) * newFormLinesPerInterval <= numbers.size();
       ++k) {
    const std::size_t index = low.line + k * newFormLinesPerInterval;
    const std::string interval = " of interval " + std::to_string(k + 1);
    take(index, low.column, low.width, std::string(low.label) + interval, k);
    take(index, high.column, high.width, std::string(high.label) + interval,
         k + 1);
  }
}

const SpeciesRecord* RepairLog::keptRecordAt(std::size_t line) {
  for (; firstRecordsIndexed_ < order_.firstRecords.size();
       ++firstRecordsIndexed_) {
    const RecordOrder::FirstRecord& first =
        order_.firstRecords[firstRecordsIndexed_];
    keptAtLine_.emplace(first.line, first.record);
  }
  const auto kept = keptAtLine_.find(line);
  return kept == keptAtLine_.end() ? nullptr : kept->second;
}

void RepairLog::recordRead(const FramedRecord& record) {
  order_.recordRead(record);
  bool identical = false;
  if (record.outcome == RecordOutcome::duplicate) {
    const SpeciesRecord* kept = keptRecordAt(record.keptLine);
    identical =
        kept != nullptr && compareDuplicate(*kept, record.record).identical;
  }
  places_.push_back({lineNumbers_.size(), record.lineNumbers.size(),
                     record.outcome, record.keptLine, identical,
                     std::string(record.record.name)});
  lineNumbers_.insert(lineNumbers_.end(), record.lineNumbers.begin(),
                      record.lineNumbers.end());
}

void RepairLog::recordRepairs(const Place& place, LineCursor& cursor,
                              std::vector<std::string>& lines,
                              std::vector<Repair>& repairs,
                              std::vector<Repair>* extraGuesses) const {
  const std::span<const std::size_t> numbers(
      lineNumbers_.data() + place.firstNumber, place.lines);
  const std::size_t first = numbers.empty() ? 0 : numbers.front();
  if (place.outcome == RecordOutcome::unnamed) {
    // The inspection passes over a record without a name.
    repairs.push_back(repairOf(emptyNameFinding(first, form_), first));
    return;
  }
  if (extraGuesses != nullptr && place.outcome == RecordOutcome::stored &&
      std::any_of(guessedBounds_.begin(), guessedBounds_.end(),
                  [](const std::string& code) { return !code.empty(); })) {
    addBoundRepairs(numbers, first, place.name, *extraGuesses);
  }
  const bool duplicate = place.outcome == RecordOutcome::duplicate;
  const auto addDuplicate = [&] {
    Finding finding = duplicateFinding(first, place.name, place.keptLine);
    if (!place.identical) {
      repairs.push_back(repairOf(finding, first));
      return;
    }
    DuplicateDifference same;
    same.identical = true;
    describeDuplicate(same, place.keptLine, finding);
    Repair repair = repairOf(finding, first);
    repair.kind = RepairKind::note;
    repairs.push_back(std::move(repair));
  };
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
      if (duplicate) addDuplicate();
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
    if (extraGuesses != nullptr && place.outcome == RecordOutcome::stored) {
      addCutNumbers(record, numbers, first, place.name, *extraGuesses);
    }
  } else {
    inspectOldFormRecord(record, numbers, sink, false);
  }
  for (std::size_t i = 0; i < numbers.size(); ++i) {
    addTabRepair(form_, isHeld ? raw[i] : cursor.line(numbers[i]),
                 numbers[i], first, i, place.name, repairs);
  }
  if (duplicate) addDuplicate();
}

int RepairLog::collectRepairs(unsigned jobs,
                              std::vector<Repair>& repairs) const {
  WorkerPool pool(jobs);
  return collectRepairs(pool, repairs);
}

int RepairLog::collectRepairs(WorkerPool& pool, std::vector<Repair>& repairs,
                              std::vector<Repair>* extraGuesses) const {
  const std::size_t chunks =
      (places_.size() + chunkRecords - 1) / chunkRecords;
  std::vector<std::vector<Repair>> found(chunks);
  std::vector<std::vector<Repair>> foundExtra(chunks);
  pool.start(chunks, [&](std::size_t c) {
    const std::size_t last = std::min(places_.size(), (c + 1) * chunkRecords);
    LineCursor cursor(text_);
    std::vector<std::string> lines;
    for (std::size_t i = c * chunkRecords; i < last; ++i) {
      recordRepairs(places_[i], cursor, lines, found[c],
                    extraGuesses != nullptr ? &foundExtra[c] : nullptr);
    }
  });
  if (pool.wait() != RunStatus::ok) return -1;
  const auto byLine = [](const Repair& a, const Repair& b) {
    return a.line < b.line;
  };
  repairs = fileRepairs_;
  for (std::vector<Repair>& part : found) {
    std::move(part.begin(), part.end(), std::back_inserter(repairs));
  }
  std::stable_sort(repairs.begin(), repairs.end(), byLine);
  if (extraGuesses != nullptr) {
    extraGuesses->clear();
    for (std::vector<Repair>& part : foundExtra) {
      std::move(part.begin(), part.end(), std::back_inserter(*extraGuesses));
    }
  }
  return 0;
}

}  // namespace varnel
