// The writers on whatever the readers load from arbitrary bytes: the first
// byte picks the form read (even: old, odd: new), the rest is the file.
// What loads is written in each form; what is written must read back as
// the records it was written from, bit for bit (the same records for the
// form read, the converted ones for the other), writing it again must give
// the same bytes, and the YAML must parse with as many species as written,
// its fast path giving the emitter's bytes for every species it takes.
// The canonical rewrite's repair log (convert/repair_log.h), reading through
// FileText, must find what the checker's log of the reading finds, with
// the same first records. The same bytes read as a species list
// (--species-from) give names that are trimmed, not empty, and hold no
// line end and no comment.

#include <yaml-cpp/yaml.h>

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "check/finding_codes.h"
#include "check/raw_text.h"
#include "check/read_log.h"
#include "convert/file_text.h"
#include "convert/record_order.h"
#include "convert/repair_log.h"
#include "convert/species_list.h"
#include "fuzz/fuzz_checks.h"
#include "readers/thermo_reader.h"
#include "writers/conversion_rules.h"
#include "writers/record_comparison.h"
#include "writers/thermo_writer.h"
#include "writers/yaml_fast_record.h"
#include "writers/yaml_writer.h"

namespace {

using varnel::FileForm;
using varnel::TargetForm;
using varnel::fuzzing::check;

varnel::StatusCode readForm(varnel::ThermoDatabase& database,
                            std::istream& input, FileForm form) {
  return varnel::readThermoStream(database, input, form);
}

std::vector<const varnel::SpeciesRecord*> recordsOf(
    const varnel::ThermoDatabase& database) {
  std::vector<const varnel::SpeciesRecord*> records;
  for (const auto& [name, record] : database.species) records.push_back(&record);
  return records;
}

std::string write(const varnel::ThermoDatabase& database, FileForm form,
                  TargetForm target, varnel::WriteSummary& summary) {
  const varnel::WriteSource source{form, database.intervalBounds,
                                   database.headerNote};
  std::ostringstream out;
  check(varnel::writeThermo(out, recordsOf(database), source, target,
                            summary) == 0,
        "a write into memory failed");
  return out.str();
}

// The YAML writer's fast path writes each species it takes exactly as the
// emitter does.
void checkYamlFastPath(const varnel::ThermoDatabase& source, FileForm form) {
  for (const auto& [name, record] : source.species) {
    varnel::SpeciesRecord converted;
    std::array<bool, varnel::derivedValueCount> derived{};
    if (varnel::convertSpecies(record, form, TargetForm::yaml, converted,
                               derived)) {
      continue;
    }
    std::string fast;
    if (!varnel::appendYamlRecordFast(fast, converted, form)) continue;
    std::string byEmitter;
    varnel::appendYamlRecordByEmitter(byEmitter, converted, form);
    check(fast == byEmitter,
          "the YAML fast path writes a species otherwise than the emitter");
  }
}

void checkForm(const varnel::ThermoDatabase& source, FileForm form,
               TargetForm target) {
  varnel::WriteSummary summary;
  const std::string written = write(source, form, target, summary);
  check(summary.written + summary.leftOut.size() == source.speciesCount(),
        "species neither written nor left out");

  if (target == TargetForm::yaml) {
    const YAML::Node document = YAML::Load(written);
    check(document["species"].size() == summary.written,
          "the YAML holds another number of species than written");
    checkYamlFastPath(source, form);
    return;
  }
  const FileForm targetForm =
      target == TargetForm::newForm ? FileForm::newForm : FileForm::oldForm;
  varnel::ThermoDatabase back;
  std::istringstream input(written);
  check(readForm(back, input, targetForm) == varnel::StatusCode::ok,
        "what was written is unreadable");
  check(back.speciesCount() == summary.written,
        "another number of species read back than written");
  for (const auto& [name, record] : back.species) {
    const varnel::SpeciesRecord* original = source.species.lookup(name);
    check(original != nullptr, "a species read back that was not there");
    varnel::SpeciesRecord converted;
    std::array<bool, varnel::derivedValueCount> derived{};
    check(!varnel::convertSpecies(*original, form, target, converted, derived),
          "a species written that does not convert");
    const bool sameForm = targetForm == form;
    check(varnel::recordsAgree(record, sameForm ? *original : converted,
                               sameForm ? varnel::Agreement::wholeRecord
                                        : varnel::Agreement::fit),
          "a species reads back otherwise than written");
  }
  varnel::WriteSummary again;
  check(write(back, targetForm, target, again) == written,
        "writing what was read back gives other bytes");
}

bool isRepairCode(varnel::FindingCode code) {
  using varnel::FindingCode;
  return code == FindingCode::repairedNumber ||
         code == FindingCode::shortLine || code == FindingCode::tab ||
         code == FindingCode::duplicate ||
         code == FindingCode::duplicateIdentical ||
         code == FindingCode::emptyName;
}

bool sameRepair(const varnel::Finding& finding, const varnel::Repair& repair) {
  return finding.line == repair.line && finding.column == repair.column &&
         varnel::findingKind(finding.code).name == repair.code &&
         finding.species == repair.species && finding.message == repair.message;
}

void checkRepairs(const std::string& bytes, FileForm form) {
  varnel::RawText raw;
  raw.assign(bytes);
  varnel::ReadLog plain(form, raw);
  plain.lookForRepairsOnly();
  varnel::ViewBuffer plainBuffer(raw.bytes());
  std::istream plainInput(&plainBuffer);
  varnel::ThermoDatabase plainDatabase;
  const varnel::StatusCode plainStatus =
      varnel::readThermoStream(plainDatabase, plainInput, form, &plain);

  std::istringstream input(bytes);
  varnel::FileText text;
  check(text.readAll(input, bytes.size()) == 0, "a string cannot be read");
  check(text.bytes() == raw.bytes() && text.lineCount() == raw.lineCount(),
        "the file's text is held otherwise than by the checker");
  varnel::RecordOrder order;
  varnel::RepairLog light(form, text, order);
  varnel::ViewBuffer lightBuffer(text.bytes());
  std::istream lightInput(&lightBuffer);
  varnel::ThermoDatabase lightDatabase;
  check(varnel::readThermoStream(lightDatabase, lightInput, form, &light) ==
            plainStatus,
        "the read through the repair log ends otherwise");
  if (plainStatus != varnel::StatusCode::ok) return;

  std::vector<varnel::Finding> expected;
  for (const varnel::Finding& finding : plain.fileFindings) {
    if (isRepairCode(finding.code)) expected.push_back(finding);
  }
  std::size_t stored = 0;
  std::size_t duplicates = 0;
  std::size_t unnamed = 0;
  for (const varnel::LoggedRecord& record : plain.records) {
    for (const varnel::Finding& finding : record.findings) {
      if (isRepairCode(finding.code)) expected.push_back(finding);
    }
    if (record.outcome == varnel::RecordOutcome::stored) {
      check(stored < order.firstRecords.size() &&
                order.firstRecords[stored].name == record.name &&
                order.firstRecords[stored].line == record.firstLine(),
            "the first records differ from the checker's");
      ++stored;
    }
    if (record.outcome == varnel::RecordOutcome::duplicate) ++duplicates;
    if (record.outcome == varnel::RecordOutcome::unnamed) ++unnamed;
  }
  check(stored == order.firstRecords.size() &&
            duplicates == order.duplicates && unnamed == order.unnamed,
        "the records' outcomes differ from the checker's");
  std::stable_sort(expected.begin(), expected.end(),
                   [](const varnel::Finding& a, const varnel::Finding& b) {
                     return a.line < b.line;
                   });
  std::vector<varnel::Repair> repairs;
  check(light.collectRepairs(2, repairs) == 0, "the repairs were not found");
  check(repairs.size() == expected.size(),
        "another number of repairs than the checker finds");
  for (std::size_t i = 0; i < repairs.size(); ++i) {
    check(sameRepair(expected[i], repairs[i]),
          "a repair differs from the checker's");
  }
}

void checkSpeciesList(std::string_view bytes) {
  std::vector<std::string> names;
  varnel::addSpeciesOfText(bytes, names);
  for (const std::string& name : names) {
    check(!name.empty() && name.front() != ' ' && name.back() != ' ',
          "a species name of a list is empty or not trimmed");
    check(name.find_first_of("\n!") == std::string::npos,
          "a species name of a list holds a line end or a comment");
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data,
                                      std::size_t size) {
  if (size == 0) return 0;
  const FileForm form = varnel::fuzzing::formOfFirstByte(data[0]);
  checkSpeciesList(std::string_view(reinterpret_cast<const char*>(data + 1),
                                    size - 1));
  checkRepairs(std::string(reinterpret_cast<const char*>(data + 1), size - 1),
               form);
  auto input = varnel::fuzzing::inputOf(data + 1, size - 1);
  varnel::ThermoDatabase database;
  if (readForm(database, input, form) != varnel::StatusCode::ok) return 0;
  for (const TargetForm target :
       {TargetForm::oldForm, TargetForm::newForm, TargetForm::yaml}) {
    checkForm(database, form, target);
  }
  return 0;
}
