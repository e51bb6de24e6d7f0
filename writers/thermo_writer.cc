#include "writers/thermo_writer.h"

#include <array>
#include <optional>

#include "writers/new_form_writer.h"
#include "writers/old_form_writer.h"
#include "writers/yaml_writer.h"

namespace varnel {

namespace {

// The text is handed to the stream in pieces of about this size, so that
// a large file is never held whole.
constexpr std::size_t flushSize = 1 << 20;

void flushTo(std::ostream& out, std::string& text) {
  out.write(text.data(), static_cast<std::streamsize>(text.size()));
  text.clear();
}

void countDerived(WriteSummary& summary,
                  const std::array<bool, derivedValueCount>& derived) {
  for (std::size_t i = 0; i < derivedValueCount; ++i) {
    if (derived[i]) ++summary.derived[i];
  }
}

// Whether a refit is what the old form needs to hold the species: its
// ranges or terms are not the old form's.
bool refitWrites(const Omission& omission) {
  return omission.reason == OmissionReason::needsRefit ||
         omission.reason == OmissionReason::rangesNotContiguous;
}

}  // namespace

int writeThermo(std::ostream& out,
                std::span<const SpeciesRecord* const> records,
                const WriteSource& source, TargetForm target,
                WriteSummary& summary, const RefitPolicy* refit) {
  summary = WriteSummary();
  if (target == TargetForm::yaml && !YamlWriter::available()) return -1;

  OldFormWriter oldForm;
  NewFormWriter newForm;
  YamlWriter yaml;
  std::string text;
  if (target == TargetForm::oldForm) {
    oldForm.appendHead(text, source.intervalBounds);
  } else if (target == TargetForm::newForm) {
    newForm.appendHead(text, source.intervalBounds, source.headerNote);
  } else {
    yaml.appendHead(text);
  }

  SpeciesRecord converted;
  SpeciesRecord refitted;
  std::array<bool, derivedValueCount> derived{};
  for (const SpeciesRecord* record : records) {
    std::optional<Omission> omitted =
        convertSpecies(*record, source.form, target, converted, derived);
    RefitNote* note = nullptr;
    if (omitted && refit != nullptr && target == TargetForm::oldForm &&
        refitWrites(*omitted)) {
      RefitNote refitNote;
      omitted = refitForOldForm(*record, *refit, refitted, refitNote);
      if (!refitNote.species.empty()) {
        summary.refits.push_back(std::move(refitNote));
        note = &summary.refits.back();
      }
      if (!omitted) {
        omitted = convertSpecies(refitted, source.form, target, converted,
                                 derived);
      }
    }
    if (!omitted) {
      const std::size_t recordStart = text.size();
      switch (target) {
        case TargetForm::oldForm:
          omitted = oldForm.appendRecord(text, converted);
          if (!omitted && note != nullptr) {
            note->written = true;
            text.insert(recordStart, refitComment(*note));
          }
          break;
        case TargetForm::newForm:
          omitted = newForm.appendRecord(text, converted,
                                         source.form == FileForm::oldForm);
          break;
        case TargetForm::yaml:
          yaml.appendRecord(text, converted, source.form);
          break;
      }
    }
    if (omitted) {
      summary.leftOut.push_back(std::move(*omitted));
      continue;
    }
    ++summary.written;
    countDerived(summary, derived);
    if (text.size() >= flushSize) flushTo(out, text);
  }

  if (target == TargetForm::oldForm) {
    oldForm.appendEnd(text);
  } else if (target == TargetForm::newForm) {
    newForm.appendEnd(text);
  } else {
    yaml.appendEnd(text);
  }
  flushTo(out, text);
  out.flush();
  return out ? 0 : -1;
}

}  // namespace varnel
