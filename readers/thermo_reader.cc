#include "readers/thermo_reader.h"

#include <string_view>

#include "readers/form_rules.h"
#include "readers/input_file.h"
#include "readers/record_lines.h"
#include "readers/section_head.h"
#include "text/line_helpers.h"

namespace varnel {

namespace {

StatusCode readSection(ThermoDatabase& database, std::istream& input,
                       const FormRules& rules, DiagnosticsSink* sink,
                       const ReadOptions& options) {
  LineSource source(input);
  std::string head;
  const StatusCode headRead =
      readSectionHead(source, head, rules.boundsLine, database, sink);
  if (headRead != StatusCode::ok) return headRead;
  const std::size_t noteStart = rules.boundsLine.endColumn() - 1;
  if (rules.keepsHeaderNote && head.size() > noteStart) {
    database.headerNote.assign(
        trimBlanks(std::string_view(head).substr(noteStart)));
  }

  // One working record and one set of line texts serve every record; only
  // the stored copy is new.
  RecordLines lines(source, sink);
  RecordWatch watch(sink);
  SpeciesRecord record;
  while (lines.begin()) {
    if (!rules.frame(lines)) return StatusCode::endsInsideRecord;
    if (rules.decode(record, lines.lines(), database.intervalBounds,
                     options) != 0) {
      // A record without a name is passed over: stored under the empty
      // name it would sort first and, having no ranges, stop the report at
      // once. Any other record that cannot be stored fails the read.
      if (record.name.empty()) {
        watch.passedOver(lines.lines(), lines.numbers(), record,
                         RecordOutcome::unnamed);
        continue;
      }
      watch.passedOver(lines.lines(), lines.numbers(), record,
                       RecordOutcome::rejected);
      return StatusCode::tooManyTerms;
    }
    const SpeciesRecord& kept = database.insertSpecies(record.name, record);
    watch.inserted(lines.lines(), lines.numbers(), record, kept);
  }
  return StatusCode::ok;
}

}  // namespace

StatusCode readThermoStream(ThermoDatabase& database, std::istream& input,
                            FileForm form, DiagnosticsSink* sink,
                            const ReadOptions& options) {
  const FormRules& rules =
      form == FileForm::newForm ? newFormRules : oldFormRules;
  return guardMemory(
      [&] { return readSection(database, input, rules, sink, options); });
}

StatusCode readThermoFile(ThermoDatabase& database, const std::string& path,
                          FileForm form) {
  std::ifstream file;
  int systemError = 0;
  const StatusCode opened = openInputFile(path, file, systemError);
  if (opened != StatusCode::ok) return opened;
  return readThermoStream(database, file, form);
}

}  // namespace varnel
