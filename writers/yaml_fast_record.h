#ifndef VARNEL_WRITERS_YAML_FAST_RECORD_H_
#define VARNEL_WRITERS_YAML_FAST_RECORD_H_

#include <string>

#include "thermo/species_record.h"
#include "varnel/file_form.h"

namespace varnel {

// A species' YAML written straight into the text, byte for byte as
// appendYamlRecordByEmitter writes it. It saves yaml-cpp's test of every
// scalar against its plain-scalar patterns, character by character, which
// took almost all of a YAML conversion (bench/README.md, "YAML").
//
// Appends the species and returns true when its name and note are
// printable ASCII without '"' or '\\' and short enough, and its element
// symbols letters and digits: such a text the emitter writes either as it
// stands or between double quotes, and which of the two is decided here by
// the emitter's own rules for a block value and for a key of a flow map.
// The numbers are the shortest texts of text/number_writing.h, plain by
// construction. Returns false and leaves out as it was for any other
// species, which the emitter writes.
bool appendYamlRecordFast(std::string& out, const SpeciesRecord& record,
                          FileForm sourceForm);

}  // namespace varnel

#endif  // VARNEL_WRITERS_YAML_FAST_RECORD_H_
