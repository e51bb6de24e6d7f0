#ifndef VARNEL_CHECK_FILE_STAMP_H_
#define VARNEL_CHECK_FILE_STAMP_H_

#include <cstdint>
#include <filesystem>
#include <string>

namespace varnel {

// What a regular file's size and modification time were when looked at.
// A companion program takes one before it opens its input and compares it
// with the file at the end of its run: a file another program wrote in the
// meantime was read cut short or half old, half new, whichever way it was
// read (mapped, read in parts, or as a stream), so what came of it cannot
// stand.
struct FileStamp {
  bool regular = false;  // false: no regular file, nothing to compare
  std::uintmax_t size = 0;
  std::filesystem::file_time_type modified{};
};

// How a file differs from its stamp.
enum class FileChange {
  none,     // the same size and time, or no regular file when stamped
  shrank,   // smaller than it was
  changed,  // written otherwise: grown, or rewritten in place
};

// The stamp of the file at path (followed through links); regular is false
// for anything else (a pipe, a device, a missing file).
FileStamp stampOf(const std::string& path);

// How the file at path differs from before. A file gone since (removed or
// renamed away) is no change: what was read of it was whole.
FileChange changeSince(const FileStamp& before, const std::string& path);

}  // namespace varnel

#endif  // VARNEL_CHECK_FILE_STAMP_H_
