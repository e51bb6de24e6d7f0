#ifndef VARNEL_WRITERS_THERMO_WRITER_H_
#define VARNEL_WRITERS_THERMO_WRITER_H_

#include <ostream>
#include <span>
#include <string>
#include <vector>

#include "thermo/species_record.h"
#include "writers/conversion_rules.h"
#include "writers/refit_writing.h"
#include "writers/write_summary.h"

namespace varnel {

// What a write takes from the file the species were read from.
struct WriteSource {
  FileForm form = FileForm::oldForm;
  std::vector<double> intervalBounds;  // the file's default bounds
  std::string headerNote;              // new form: the bounds line's note
};

// Writes records, in the order given, to out in the target form: every
// species that converts exactly (convertSpecies) and reads back as
// written; the others are left out and listed in summary with their
// reason, in the same order. The text is complete or out has failed.
// Returns 0, or -1 when out fails or the target is YAML and this build
// cannot write it; summary says what was written either way.
//
// With refit, to the old form: a species whose fit the old form cannot
// hold as it is (its ranges or terms) is refitted (refitForOldForm) and
// written with the refit's comment line just before its record; summary
// lists the refits. A species of the old form's shape is written exactly.
//
// With jobs above 1, the records of the old or the new form are written on
// up to that many threads (writers/parallel_chunks.h), in chunks joined in
// record order: the same text and summary whatever jobs is.
int writeThermo(std::ostream& out,
                std::span<const SpeciesRecord* const> records,
                const WriteSource& source, TargetForm target,
                WriteSummary& summary, const RefitPolicy* refit = nullptr,
                unsigned jobs = 1);

}  // namespace varnel

#endif  // VARNEL_WRITERS_THERMO_WRITER_H_
