// The writers on whatever the readers load from arbitrary bytes: the first
// byte picks the form read (even: old, odd: new), the rest is the file.
// What loads is written in each form; what is written must read back as
// the records it was written from, bit for bit (the same records for the
// form read, the converted ones for the other), writing it again must give
// the same bytes, and the YAML must parse with as many species as written,
// its fast path giving the emitter's bytes for every species it takes.

#include <yaml-cpp/yaml.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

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

varnel::LoadStatus readForm(varnel::ThermoDatabase& database,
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
  check(readForm(back, input, targetForm) == varnel::LoadStatus::ok,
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

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data,
                                      std::size_t size) {
  if (size == 0) return 0;
  const FileForm form = varnel::fuzzing::formOfFirstByte(data[0]);
  auto input = varnel::fuzzing::inputOf(data + 1, size - 1);
  varnel::ThermoDatabase database;
  if (readForm(database, input, form) != varnel::LoadStatus::ok) return 0;
  for (const TargetForm target :
       {TargetForm::oldForm, TargetForm::newForm, TargetForm::yaml}) {
    checkForm(database, form, target);
  }
  return 0;
}
