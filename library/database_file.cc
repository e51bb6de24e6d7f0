/*
 * Writes a database to a path through an AtomicOutput: open it, let writeDatabase fill its stream,
 * then commit. A return before the commit leaves the output uncommitted.
 */
#include <new>
#include <string>

#include "convert/atomic_output.h"
#include "varnel/writer.h"

namespace varnel {

Status writeDatabaseFile(const std::string& path, const Database& database,
                         TargetForm form, const WriteOptions& options,
                         WriteResult& result) {
  result = {};
  try {
    AtomicOutput out;
    std::string message;
    if (out.open(path, message) != 0) {
      return {StatusCode::writeFailed, message, out.systemError()};
    }
    Status status = writeDatabase(out.stream(), database, form, options, result);
    if (!status.ok()) return status;
    // writeDatabase returns ok even when names are missing, so they are turned into a failure
    // here, ahead of the commit.
    if (!result.notFound.empty()) {
      return {StatusCode::notFound, "a species named is not in the database"};
    }
    // A commit can fail without a message; the static text then stands in.
    if (out.commit(message) != 0) {
      return {StatusCode::writeFailed,
              message.empty() ? statusText(StatusCode::writeFailed) : message,
              out.systemError()};
    }
    return {};
  } catch (const std::bad_alloc&) {
    return {StatusCode::outOfMemory, statusText(StatusCode::outOfMemory)};
  }
}

}  // namespace varnel
