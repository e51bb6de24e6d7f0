/*
 * Reads a file's size and modification time through error codes rather than exceptions, and
 * compares a later reading with an earlier one.
 */
#include "check/file_stamp.h"

#include <system_error>

namespace varnel {

FileStamp stampOf(const std::string& path) {
  FileStamp stamp;
  std::error_code error;
  if (!std::filesystem::is_regular_file(path, error) || error) return stamp;
  stamp.size = std::filesystem::file_size(path, error);
  if (error) return stamp;
  stamp.modified = std::filesystem::last_write_time(path, error);
  if (error) return stamp;
  // Set last, so a failure at any step above returns a stamp that changeSince does not compare.
  stamp.regular = true;
  return stamp;
}

FileChange changeSince(const FileStamp& before, const std::string& path) {
  if (!before.regular) return FileChange::none;
  const FileStamp after = stampOf(path);
  if (!after.regular) return FileChange::none;
  // Tested before the time: a file gone from 100 to 80 bytes counts as shrunk, though its time
  // differs too.
  if (after.size < before.size) return FileChange::shrank;
  if (after.size != before.size || after.modified != before.modified) {
    return FileChange::changed;
  }
  return FileChange::none;
}

}  // namespace varnel
