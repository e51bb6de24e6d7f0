#ifndef VARNEL_READERS_INPUT_FILE_H_
#define VARNEL_READERS_INPUT_FILE_H_

#include <fstream>
#include <istream>
#include <new>
#include <string>


#include "varnel/status_code.h"

namespace varnel {

// Opens the thermo file at path for reading in binary mode, so the bytes are
// read as they stand. Returns StatusCode::ok, or StatusCode::cannotOpen with
// the system's error number in systemError: ENOENT for a missing file,
// EACCES when it may not be read, EISDIR for a directory (which the system
// would open, only to fail the first read).
StatusCode openInputFile(const std::string& path, std::ifstream& file,
                         int& systemError);

// Runs read, which reads records into a database, and turns running out of
// memory on the way (the standard containers throw) into
// StatusCode::outOfMemory.
template <typename Read>
StatusCode guardMemory(Read&& read) {
  try {
    return read();
  } catch (const std::bad_alloc&) {
    return StatusCode::outOfMemory;
  }
}

}  // namespace varnel

#endif  // VARNEL_READERS_INPUT_FILE_H_
