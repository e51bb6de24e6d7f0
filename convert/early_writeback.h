#ifndef VARNEL_CONVERT_EARLY_WRITEBACK_H_
#define VARNEL_CONVERT_EARLY_WRITEBACK_H_

#include <cstdint>
#include <iosfwd>
#include <streambuf>
#include <string>

namespace varnel {

// A stream buffer that hands everything to a file's buffer and, every few
// MiB, has the system start writing what it holds of the file to the disk
// (Linux: sync_file_range, which waits for nothing); elsewhere it only
// hands things on. Why: a file renamed onto an existing one has its pages
// all sent to the disk inside the rename (ext4, to keep a crash from
// leaving an empty file), which the converter's rename waited for: 0.08 s
// of the new-form benchmark file's 0.8 s on two cores. Started while the
// records are being written, that writing overlaps theirs
// (bench/README.md, "Two cores (fourth round)").
class EarlyWriteback : public std::streambuf {
 public:
  EarlyWriteback() = default;
  EarlyWriteback(const EarlyWriteback&) = delete;
  EarlyWriteback& operator=(const EarlyWriteback&) = delete;
  ~EarlyWriteback() override;

  // Hands what is written on to file; with a path (the regular file that
  // file writes; empty for none), starts the writing of its pages as they
  // come.
  void attach(std::filebuf& file, const std::string& path);

  // Stops starting writing; the file's buffer stays as it is.
  void detach();

 protected:
  std::streamsize xsputn(const char* text, std::streamsize count) override;
  int_type overflow(int_type c) override;
  int sync() override;

 private:
  // Starts the writing of what was handed on past started_ once it is a
  // step's worth.
  void startWriting();

  std::filebuf* file_ = nullptr;
  int descriptor_ = -1;  // the file read-only, for sync_file_range
  std::uint64_t handed_ = 0;   // bytes handed on
  std::uint64_t started_ = 0;  // bytes whose writing was started
};

}  // namespace varnel

#endif  // VARNEL_CONVERT_EARLY_WRITEBACK_H_
