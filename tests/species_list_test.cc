/*
 * Feeds short texts to addSpeciesOfText and compares the names it collects with the expected list.
 * One table holds mechanism text with species sections, the other bare lists without a section
 * keyword. Both go through the same call with no format argument, so the text alone decides how it
 * is read.
 */
#include "convert/species_list.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

namespace varnel {
namespace {

struct ListCase {
  std::string_view what;
  std::string_view text;
  std::vector<std::string> names;
};

// Blanks separate names here, and a later section adds to the same list: AR N2, then HE.
TEST(SpeciesList, MechanismSectionsEndAtEndOrAtTheNextSection) {
  const ListCase cases[] = {
      {"ended by END", "ELEMENTS H O END\nSPECIES\nH2 O2 ! gases\nOH END\n"
                       "REACTIONS\nH2+O2=2OH 1.0 0.0 0.0\nEND\n",
       {"H2", "O2", "OH"}},
      {"no END before REACTIONS",
       "SPECIES\nH2 O2\nOH\nREACTIONS KCAL/MOLE\nH2+O2=2OH 1.7E13 0.0 47780.\n"
       "  DUPLICATE\nEND\n",
       {"H2", "O2", "OH"}},
      {"no END before THERMO",
       "SPEC H2 O2\nTHERMO ALL\n   300.000  1000.000  5000.000\nEND\n",
       {"H2", "O2"}},
      {"no END before TRANSPORT, in lower case",
       "species\nH2 O2\ntransport\nH2 1 38.0 2.92 0.0 0.79 280.0\n",
       {"H2", "O2"}},
      {"abbreviated keyword, then a second section",
       "SPECIES AR N2\nREAC\nAR+N2=AR+N2 1 0 0\nSPECIES HE\nEND\n",
       {"AR", "N2", "HE"}},
      {"the keyword within a line of names", "SPECIES H2 O2 REACTIONS\nH2\n",
       {"H2", "O2"}},
      {"CR LF line ends", "SPECIES\r\nH2 O2\r\nREACTIONS\r\nH2=2H 1 0 0\r\n",
       {"H2", "O2"}},
  };
  for (const ListCase& c : cases) {
    std::vector<std::string> names;
    addSpeciesOfText(c.text, names);
    // Vector equality also checks order and count, so an extra, missing or swapped name fails.
    EXPECT_EQ(names, c.names) << c.what;
  }
}

// Unlike in a section, an inner blank doesn't split: "CH2O (L) ! liquid" gives the one name "CH2O
// (L)".
TEST(SpeciesList, APlainListHasOneNamePerLineAndComments) {
  const ListCase cases[] = {
      {"names, blanks and comment lines",
       "CH4\n\n  O2  \n! a note\nN2\r\n", {"CH4", "O2", "N2"}},
      {"trailing comments", "CH4 ! methane\nO2! oxygen\nC2H5OH   !ethanol\r\n",
       {"CH4", "O2", "C2H5OH"}},
      {"tabs around a name", "\tCH4\t\nO2 \t! oxygen\n", {"CH4", "O2"}},
      {"a name with blanks inside is kept whole", "CH2O (L) ! liquid\n",
       {"CH2O (L)"}},
  };
  for (const ListCase& c : cases) {
    std::vector<std::string> names;
    addSpeciesOfText(c.text, names);
    EXPECT_EQ(names, c.names) << c.what;
  }
}

}  // namespace
}  // namespace varnel
