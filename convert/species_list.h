#ifndef VARNEL_CONVERT_SPECIES_LIST_H_
#define VARNEL_CONVERT_SPECIES_LIST_H_

#include <string>
#include <string_view>
#include <vector>

namespace varnel {

// Adds the names of a comma-separated list ("CH4,O2,N2") to names, each
// trimmed of blanks; empty items are passed over.
void addListedSpecies(std::string_view list, std::vector<std::string>& names);

// Adds the species names of a file's text to names. A mechanism file
// (one with a line whose first word is SPECIES or SPEC, in any case) gives
// the names between each such word and the next END, or the next keyword
// of another section (ELEMENTS, THERMO, REACTIONS, TRANSPORT or their first
// four letters, in any case) where END is missing, split at blanks and
// tabs. Any other text is a plain list, one name per line, trimmed, blank
// lines passed over. In both, a comment runs from '!' to the line end. Line
// ends may be LF or CR LF.
void addSpeciesOfText(std::string_view text, std::vector<std::string>& names);

}  // namespace varnel

#endif  // VARNEL_CONVERT_SPECIES_LIST_H_
