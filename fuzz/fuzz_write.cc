// The writers on whatever the readers load from arbitrary bytes: the first
// byte picks the form read (even: old, odd: new), the rest is the file.
// What loads is written in each form; what is written must read back as
// the records it was written from, bit for bit (the same records for the
// form read, the converted ones for the other), writing it again must give
// the same bytes, and the YAML must parse with as many species as written,
// its fast path giving the emitter's bytes for every species it takes.
// The canonical rewrite's repair log (convert/repair_log.h), reading through
// a FileText of whole lines, must find what the checker's log of the
// reading finds, with the same first records, and tell each repair certain
// or a guess as its code and texts say. The canonical rewrite must leave
// out exactly the species with a guess, and what it writes must need no
// repair (but on the line of default bounds, which it writes as read);
// with asVarnelReads it leaves none out for a guess. The same bytes read as a species list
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
#include "check/file_text.h"
#include "check/read_log.h"
#include "check/worker_pool.h"
#include "convert/conversion.h"
#include "convert/record_order.h"
#include "convert/repair_log.h"
#include "convert/species_list.h"
#include "fuzz/fuzz_checks.h"
#include "readers/thermo_reader.h"
#include "thermo/range_order.h"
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

// The pointers lead into the database's own records, in the order of its walk, so the database
// must outlive the vector and stay unchanged while it is used.
std::vector<const varnel::SpeciesRecord*> recordsOf(
    const varnel::ThermoDatabase& database) {
  std::vector<const varnel::SpeciesRecord*> records;
  for (const auto& [name, record] : database.species) records.push_back(&record);
  return records;
}

std::string write(const varnel::ThermoDatabase& database, FileForm form,
                  TargetForm target, varnel::WriteSummary& summary) {
  // The interval bounds and the header note come from the database being written. When checkForm
  // writes a database it has read back, they are the ones that survived the round trip, so its
  // byte comparison covers them as well as the species.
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
    check(varnel::firstBadRange(record) == record.ranges.size(),
          "a species with a bad range converts to YAML");
    for (std::size_t i = 0; i < converted.ranges.size(); ++i) {
      check(!varnel::isEmptyHalf(converted, i),
            "a range of no width that adds nothing is written to YAML");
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
    check(varnel::firstBadRange(*original) == original->ranges.size(),
          "a species written with a bad range");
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
  return varnel::findingKind(code).in(varnel::FindingGroup::repair);
}

// The same repair; the log words a duplicate of another fit without the
// difference the checker gives.
bool sameRepair(const varnel::Finding& finding, const varnel::Repair& repair) {
  return finding.line == repair.line && finding.column == repair.column &&
         varnel::findingKind(finding.code).name == repair.code &&
         finding.species == repair.species &&
         (finding.code == varnel::FindingCode::duplicate ||
          finding.message == repair.message);
}

// Whether the repair's kind is the one its finding's code and texts give:
// a number with blanks filled in, a number not read as written, a line cut
// inside a field and a tab are guesses or certain as the rules say, the
// rest certain but an identical duplicate, a note.
void checkKind(const varnel::Finding& finding, const varnel::Repair& repair) {
  using varnel::FindingCode;
  using varnel::RepairKind;
  std::string field;
  std::string read;
  for (const auto& [name, text] : finding.texts) {
    if (name == "field") field = text;
    if (name == "read") read = text;
  }
  switch (finding.code) {
    case FindingCode::repairedNumber:
      check((repair.kind == RepairKind::guess) == (field != read),
            "a mended number told certain or a guess wrongly");
      return;
    case FindingCode::unreadableNumber:
      check(repair.kind == RepairKind::guess,
            "a number not read as written told certain");
      return;
    case FindingCode::shortLine:
    case FindingCode::tab:
      check(repair.kind != RepairKind::note, "a short line or tab as a note");
      return;
    case FindingCode::duplicateIdentical:
      check(repair.kind == RepairKind::note,
            "an identical duplicate not a note");
      return;
    default:
      check(repair.kind == RepairKind::certain,
            "a record's repair told a guess");
      return;
  }
}

// The canonical rewrite of bytes leaves out exactly the species whose
// first record holds a guess, and with asVarnelReads none for a guess;
// what it writes reads back without a repair.
void checkCanonicalRewrite(const std::string& bytes, FileForm form,
                           const std::vector<varnel::Repair>& repairs,
                           const varnel::RecordOrder& order) {
  std::vector<std::size_t> guessed;
  bool guessedBound = false;
  for (const varnel::Repair& repair : repairs) {
    if (repair.kind != varnel::RepairKind::guess) continue;
    if (repair.recordLine == 0) guessedBound = true;
    for (const varnel::RecordOrder::FirstRecord& first : order.firstRecords) {
      if (first.line == repair.recordLine) guessed.push_back(first.line);
    }
  }
  std::sort(guessed.begin(), guessed.end());
  guessed.erase(std::unique(guessed.begin(), guessed.end()), guessed.end());
  for (const bool asVarnelReads : {false, true}) {
    varnel::ConvertOptions options;
    options.form = form;
    options.target = form == FileForm::newForm ? TargetForm::newForm
                                               : TargetForm::oldForm;
    options.asVarnelReads = asVarnelReads;
    std::istringstream input(bytes);
    std::ostringstream out;
    varnel::ConvertResult result;
    std::string message;
    check(varnel::convertStream(input, options, out, result, message,
                                {2, false}) == 0,
          "a canonical rewrite of a readable file failed");
    std::vector<std::size_t> leftOut = result.guessedLines;
    std::sort(leftOut.begin(), leftOut.end());
    check(leftOut == (asVarnelReads ? std::vector<std::size_t>() : guessed),
          "the species left out for a guess are not those with one");
    check(result.summary.written + result.summary.leftOut.size() +
                  result.guessedLines.size() ==
              order.firstRecords.size(),
          "species neither written nor left out");
    if (asVarnelReads) continue;
    varnel::FileText text(varnel::FileText::wholeLines);
    std::istringstream written(out.str());
    check(text.readAll(written, out.str().size()) == 0,
          "the output cannot be held");
    varnel::RecordOrder writtenOrder;
    varnel::RepairLog log(form, text, writtenOrder);
    varnel::ViewBuffer buffer(text.bytes());
    std::istream again(&buffer);
    varnel::ThermoDatabase database;
    check(varnel::readThermoStream(database, again, form, &log) ==
              varnel::StatusCode::ok,
          "the canonical rewrite is unreadable");
    std::vector<varnel::Repair> left;
    check(log.collectRepairs(1, left) == 0, "the repairs were not found");
    // A default bound that is a guess is written as Varnel reads it.
    for (const varnel::Repair& repair : left) {
      check(guessedBound && repair.recordLine == 0,
            "the canonical rewrite needs a repair");
    }
  }
}

void checkRepairs(const std::string& bytes, FileForm form) {
  varnel::FileText raw;
  raw.assign(bytes);
  varnel::ReadLog plain(form, raw);
  plain.lookForRepairsOnly();
  varnel::ViewBuffer plainBuffer(raw.bytes());
  std::istream plainInput(&plainBuffer);
  varnel::ThermoDatabase plainDatabase;
  plain.compareDuplicatesWith(plainDatabase);
  const varnel::StatusCode plainStatus =
      varnel::readThermoStream(plainDatabase, plainInput, form, &plain);

  std::istringstream input(bytes);
  varnel::FileText text(varnel::FileText::wholeLines);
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
  std::vector<varnel::Repair> extraGuesses;
  varnel::WorkerPool pool(2);
  check(light.collectRepairs(pool, repairs, &extraGuesses) == 0,
        "the repairs were not found");
  check(repairs.size() == expected.size(),
        "another number of repairs than the checker finds");
  for (std::size_t i = 0; i < repairs.size(); ++i) {
    check(sameRepair(expected[i], repairs[i]),
          "a repair differs from the checker's");
    checkKind(expected[i], repairs[i]);
  }
  for (const varnel::Repair& guess : extraGuesses) {
    check(guess.kind == varnel::RepairKind::guess && guess.recordLine != 0,
          "a guess the checker does not list told otherwise");
  }
  repairs.insert(repairs.end(), extraGuesses.begin(), extraGuesses.end());
  checkCanonicalRewrite(bytes, form, repairs, order);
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
