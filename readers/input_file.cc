#include "readers/input_file.h"

#include <cerrno>
#include <filesystem>
#include <system_error>

namespace varnel {

StatusCode openInputFile(const std::string& path, std::ifstream& file,
                         int& systemError) {
  systemError = 0;
  std::error_code ignored;
  if (std::filesystem::is_directory(path, ignored)) {
    systemError = EISDIR;
    return StatusCode::cannotOpen;
  }
  errno = 0;
  file.open(path, std::ios::binary);
  if (!file.is_open()) {
    // The stream leaves errno as the failed open set it; should it not, the
    // file is most likely missing.
    systemError = errno != 0 ? errno : ENOENT;
    return StatusCode::cannotOpen;
  }
  return StatusCode::ok;
}

}  // namespace varnel
