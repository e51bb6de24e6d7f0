#ifndef VARNEL_WRITERS_CONVERSION_RULES_H_
#define VARNEL_WRITERS_CONVERSION_RULES_H_

#include <array>
#include <optional>

#include "thermo/species_record.h"
#include "varnel/file_form.h"
#include "writers/write_summary.h"

namespace varnel {

// What converts exactly. Fills converted with source as the target form
// holds it and marks in derived what had to be derived or adapted, or
// returns why the species cannot be written there:
// - old form: at most two ranges that follow one another (one range is
//   written as both halves, the common bound at its upper bound), whose
//   terms are the exponents 0 to 4 or are zero; a name of at most 18
//   characters without blanks; a remark of at most 6 (longer ones cut);
// - new form: every fit (an old-form range becomes one of five terms with
//   the exponents 0 to 4); a name of at most 15 characters; from the old
//   form the molecular weight and heat of formation are derived and
//   H(298.15)-H(0) is 0;
// - YAML: NASA7 for the old form (two ranges that meet), NASA9 for the
//   new (ranges in ascending order that meet, terms on the exponents -2
//   to 4); a range of no width that adds nothing to the fit
//   (isEmptyHalf) is left out, so a fit of one range is one range.
// A species with a range the checker calls bad (isBadRange: one whose low
// bound is not below its high bound, other than such an empty half) is
// left out for every target, as the checker names it: an old-form record
// whose common temperature is its molecular weight
// (weightAsCommonTemperature) for that, bad-range otherwise.
// Both fixed forms hold at most five elements and the atom counts their
// columns can show. The numbers are judged by the writers themselves.
std::optional<Omission> convertSpecies(
    const SpeciesRecord& source, FileForm sourceForm, TargetForm target,
    SpeciesRecord& converted, std::array<bool, derivedValueCount>& derived);

// Whether reading a record whose name line begins with name stops at it
// or passes it over: a name beginning with END (any case) ends the
// section, one beginning with '!' is a comment.
bool nameEndsOrComments(std::string_view name);

}  // namespace varnel

#endif  // VARNEL_WRITERS_CONVERSION_RULES_H_
