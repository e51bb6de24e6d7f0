#include "convert/conversion.h"

#include <algorithm>
#include <array>
#include <string_view>
#include <unordered_map>
#include <unordered_set>

#include "check/raw_text.h"
#include "check/finding_codes.h"
#include "check/read_log.h"
#include "readers/new_form_reader.h"
#include "readers/old_form_reader.h"
#include "thermo/thermo_database.h"
#include "varnel/database.h"
#include "writers/thermo_writer.h"
#include "writers/yaml_writer.h"

namespace varnel {

namespace {

// The checker's codes of what the readers repair as they read: what the
// canonical rewrite lists, since its output no longer needs the repair.
constexpr std::array<FindingCode, 5> repairCodes = {
    FindingCode::repairedNumber, FindingCode::shortLine, FindingCode::tab,
    FindingCode::duplicate, FindingCode::emptyName};

bool isRepair(const Finding& finding) {
  return std::find(repairCodes.begin(), repairCodes.end(), finding.code) !=
         repairCodes.end();
}

Repair repairOf(const Finding& finding) {
  return {finding.line, finding.column,
          std::string(findingKind(finding.code).name), finding.species,
          finding.message};
}

// Why the reader gave up, and where.
std::string stopMessage(LoadStatus status, const ReadLog& log) {
  std::string message = loadStatusText(status);
  if (log.stopRecordLine != 0) {
    message +=
        " (the record at line " + std::to_string(log.stopRecordLine) + ")";
  }
  return message;
}

}  // namespace

bool isCanonicalRewrite(const ConvertOptions& options) {
  return options.target == (options.form == FileForm::newForm
                                ? TargetForm::newForm
                                : TargetForm::oldForm);
}

int convertStream(std::istream& input, const ConvertOptions& options,
                  std::ostream& out, ConvertResult& result,
                  std::string& message) {
  result = ConvertResult();
  if (options.target == TargetForm::yaml && !YamlWriter::available()) {
    message = "this build of varnel-convert writes no YAML";
    return -1;
  }
  RawText raw;
  if (raw.readAll(input) != 0) {
    message = "it cannot be read";
    return -1;
  }
  ReadLog log(options.form, raw);
  ViewBuffer buffer(raw.bytes());
  std::istream bytes(&buffer);
  ThermoDatabase database;
  const LoadStatus status = options.form == FileForm::newForm
                         ? readNewFormStream(database, bytes, &log)
                         : readOldFormStream(database, bytes, &log);
  if (status != LoadStatus::ok) {
    message = stopMessage(status, log);
    return -1;
  }

  // The file's order of first records, and where each begins.
  std::vector<const SpeciesRecord*> fileOrder;
  std::unordered_map<std::string_view, std::size_t> firstLine;
  for (const LoggedRecord& record : log.records) {
    if (record.outcome == RecordOutcome::duplicate) ++result.duplicates;
    if (record.outcome == RecordOutcome::unnamed) ++result.unnamed;
    if (record.outcome != RecordOutcome::stored) continue;
    if (const SpeciesRecord* stored = database.species.lookup(record.name)) {
      fileOrder.push_back(stored);
      firstLine.emplace(stored->name, record.firstLine());
    }
  }

  std::vector<const SpeciesRecord*> chosen;
  if (options.species.empty()) {
    chosen = std::move(fileOrder);
  } else {
    std::unordered_set<std::string_view> named;
    for (const std::string& name : options.species) {
      if (!named.insert(name).second) continue;
      if (const SpeciesRecord* record = database.species.lookup(name)) {
        chosen.push_back(record);
      } else {
        result.notFound.push_back(name);
      }
    }
  }
  if (options.sortByName) {
    std::stable_sort(chosen.begin(), chosen.end(),
                     [](const SpeciesRecord* a, const SpeciesRecord* b) {
                       return std::string_view(a->name) <
                              std::string_view(b->name);
                     });
  }

  if (isCanonicalRewrite(options)) {
    for (const Finding& finding : log.fileFindings) {
      if (isRepair(finding)) result.repairs.push_back(repairOf(finding));
    }
    for (const LoggedRecord& record : log.records) {
      for (const Finding& finding : record.findings) {
        if (isRepair(finding)) result.repairs.push_back(repairOf(finding));
      }
    }
    std::stable_sort(
        result.repairs.begin(), result.repairs.end(),
        [](const Repair& a, const Repair& b) { return a.line < b.line; });
  }

  WriteSource source;
  source.form = options.form;
  source.intervalBounds = database.intervalBounds;
  source.headerNote = database.headerNote;
  if (writeThermo(out, chosen, source, options.target, result.summary,
                  options.refit ? &*options.refit : nullptr) != 0) {
    message = "the output cannot be written";
    return -1;
  }
  const auto lineOf = [&firstLine](const std::string& species) {
    const auto found = firstLine.find(species);
    return found == firstLine.end() ? std::size_t{0} : found->second;
  };
  for (const Omission& omission : result.summary.leftOut) {
    result.leftOutLines.push_back(lineOf(omission.species));
  }
  for (const RefitNote& note : result.summary.refits) {
    result.refitLines.push_back(lineOf(note.species));
  }
  return 0;
}

}  // namespace varnel
