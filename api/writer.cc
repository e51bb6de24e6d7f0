/*
 * Gathers pointers to the records to write, either the whole database in its stored order or the
 * named species in the order asked, and passes them with the source's form, bounds and header note
 * to writeThermo. The outcome comes back as a Status plus the details in result.
 */
#include "varnel/writer.h"

#include <new>
#include <unordered_set>

#include "api/database_state.h"
#include "writers/thermo_writer.h"
#include "writers/yaml_writer.h"

namespace varnel {

Status writeDatabase(std::ostream& out, const Database& database,
                     TargetForm form, const WriteOptions& options,
                     WriteResult& result) {
  result = {};
  if (form == TargetForm::yaml && !YamlWriter::available()) {
    return {StatusCode::unsupported, "this build writes no YAML"};
  }
  // Only running out of memory can throw here; it fails the write.
  try {
    std::vector<const SpeciesRecord*> records;
    if (options.species.empty()) {
      if (database.state_) records = database.state_->ordered;
    } else {
      std::unordered_set<std::string_view> named;
      for (const std::string& name : options.species) {
        // Repeats are dropped before the lookup: A, B, A writes A, B, and a repeated unknown name
        // is listed once in notFound. The set's views point into options.species, which outlives
        // it.
        if (!named.insert(name).second) continue;
        const SpeciesRecord* record =
            database.state_ ? database.state_->thermo.species.lookup(name)
                            : nullptr;
        if (record != nullptr) {
          records.push_back(record);
        } else {
          result.notFound.push_back(name);
        }
      }
    }
    WriteSource source;
    if (database.state_) {
      source.form = database.state_->form;
      source.intervalBounds = database.state_->thermo.intervalBounds;
      source.headerNote = database.state_->thermo.headerNote;
    } else {
      // A database without state still needs interval bounds, so a default-constructed one
      // supplies them.
      source.intervalBounds = ThermoDatabase().intervalBounds;
    }
    WriteSummary summary;
    const int written = writeThermo(out, records, source, form, summary);
    // Copied before the failure test, so a failed write still reports its count and omissions.
    result.written = summary.written;
    for (Omission& omission : summary.leftOut) {
      result.leftOut.push_back({std::move(omission.species),
                                omissionCode(omission.reason),
                                std::move(omission.message)});
    }
    // A failed stream fails the write even when writeThermo returned 0.
    if (written != 0 || !out) {
      return {StatusCode::writeFailed, statusText(StatusCode::writeFailed)};
    }
    return {};
  } catch (const std::bad_alloc&) {
    return {StatusCode::outOfMemory, statusText(StatusCode::outOfMemory)};
  }
}

}  // namespace varnel
