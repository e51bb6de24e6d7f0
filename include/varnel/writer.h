#ifndef VARNEL_WRITER_H_
#define VARNEL_WRITER_H_

// Writing a loaded database as a thermo file of either form, or as YAML.

#include <cstddef>
#include <ostream>
#include <string>
#include <vector>

#include "varnel/database.h"
#include "varnel/export.h"
#include "varnel/status.h"
#include "varnel/target_form.h"

namespace varnel {

// What to write.
struct WriteOptions {
  // The species to write, in this order; every species, in name order,
  // when empty. A name the database lacks is listed in notFound.
  std::vector<std::string> species;
};

// A species that was not written, and why.
struct LeftOut {
  std::string species;
  // "name-too-long", "name-not-writable", "too-many-elements",
  // "atom-count-too-large", "no-fit", "ranges-not-contiguous", "needs-refit"
  // (terms the target cannot hold without a refit), "not-exact" (a number
  // that would read back otherwise), "bad-range" (a range whose low bound
  // is not below its high bound, as varnel-check reports it),
  // "weight-as-common-temperature" (an old-form record whose common
  // temperature is its molecular weight).
  std::string reason;
  std::string message;  // the reason in a few words, for people
};

// What a write did, whatever its status.
struct WriteResult {
  std::size_t written = 0;
  std::vector<LeftOut> leftOut;
  std::vector<std::string> notFound;
};

// Writes the species of database (loaded by loadDatabase) to out in form.
// What is written reads back exactly, by the same rules Varnel reads with:
// the same names, compositions, ranges and coefficients, bit for bit. A
// species that cannot be written so is left out and listed with its
// reason. Old form to new is exact; new form to old only for at most two
// ranges that meet, with terms on T^0 .. T^4. Values the target needs and
// the source lacks are derived: the molecular weight from the standard
// atomic weights, the heat of formation from the fit at 298.15 K. out
// should be in binary mode; lines end in a line feed. Sets result and
// returns ok, also when species were left out or not found; writeFailed
// when out fails, unsupported when this build cannot write YAML,
// outOfMemory. Throws nothing.
VARNEL_API Status writeDatabase(std::ostream& out, const Database& database,
                                TargetForm form, const WriteOptions& options,
                                WriteResult& result);

// writeDatabase into the file at path, whole or not at all: through a
// temporary file beside it, renamed onto it when complete (a device or a
// named pipe is written in place). Sets result and returns ok, also when
// species were left out; notFound, writing nothing, when a species named
// is not in database (result.notFound names them); writeFailed, the target
// as it was, when the file cannot be created or written, with the system's
// error number where it gave one; unsupported when this build cannot write
// YAML; outOfMemory.
VARNEL_API Status writeDatabaseFile(const std::string& path,
                                    const Database& database, TargetForm form,
                                    const WriteOptions& options,
                                    WriteResult& result);

}  // namespace varnel

#endif  // VARNEL_WRITER_H_
