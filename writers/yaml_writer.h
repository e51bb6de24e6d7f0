#ifndef VARNEL_WRITERS_YAML_WRITER_H_
#define VARNEL_WRITERS_YAML_WRITER_H_

#include <cstddef>
#include <string>
#include <string_view>

#include "thermo/species_record.h"
#include "writers/conversion_rules.h"

namespace varnel {

// Writes species as YAML in the species format of YAML-based kinetics
// codes, as yaml-cpp's emitter writes it (a species whose texts are
// printable ASCII goes through writers/yaml_fast_record.h, which writes the
// emitter's bytes without it):
//   species:
//   - name: CH4
//     composition: {C: 1, H: 4}
//     thermo:
//       model: NASA7
//       temperature-ranges: [200.0, 1000.0, 3500.0]
//       data:
//         - [a1, ..., a7]
//         - [a1, ..., a7]
//       note: ...
// NASA7 rows are a1..a7 of each range, lower range first; NASA9 rows are
// the seven coefficients of T^-2 .. T^4 and b1, b2, one per range. Numbers
// are the shortest texts that read back as the same doubles. Names, symbols
// and notes are quoted where a YAML 1.1 or 1.2 reader would take them for
// anything but a string.
class YamlWriter {
 public:
  // Whether this build can write YAML at all (it needs yaml-cpp).
  static bool available();

  // Appends the document's start, "species:".
  void appendHead(std::string& out);

  // Appends one species, as convertSpecies made it for the YAML target:
  // NASA7 from the old form (two ranges that meet, five terms on T^0 ..
  // T^4), NASA9 from the new (ranges that meet, seven terms on T^-2 ..
  // T^4).
  void appendRecord(std::string& out, const SpeciesRecord& record,
                    FileForm sourceForm);

  // Appends the document's end: an empty sequence when no species came.
  void appendEnd(std::string& out);

 private:
  std::size_t species_ = 0;
};

// Appends one species as YamlWriter::appendRecord does, always through
// yaml-cpp's emitter: a line break, then the species as an item of the
// species sequence ("- name: ..."), with no line break after it.
void appendYamlRecordByEmitter(std::string& out, const SpeciesRecord& record,
                               FileForm sourceForm);

// Whether text written plain might be read as something other than a
// string (a boolean, null, or what might be a number) by a YAML 1.1 or 1.2
// reader; the writer double-quotes such a text. The quotes the YAML syntax
// itself needs (':', '#', a leading '*', ...) are the emitter's own choice.
bool yamlMayReadAsOther(std::string_view text);

// The coefficients of a data row before b1 and b2: five for NASA7 (from the
// old form), seven for NASA9.
constexpr std::size_t yamlRowTerms(FileForm sourceForm) {
  constexpr auto polynomialTerms =
      static_cast<std::size_t>(oldFormTermCount);  // a1..a5
  constexpr std::size_t nasa9Terms = 7;       // T^-2 .. T^4
  return sourceForm == FileForm::oldForm ? polynomialTerms : nasa9Terms;
}

}  // namespace varnel

#endif  // VARNEL_WRITERS_YAML_WRITER_H_
