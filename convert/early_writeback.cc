#include "convert/early_writeback.h"

#include <fstream>

#if defined(__linux__)
#include <fcntl.h>
#include <unistd.h>
#endif

namespace varnel {

namespace {

// What is written between two starts: large enough that the calls cost
// nothing next to the writing, small enough to start early.
constexpr std::uint64_t writebackStep = std::uint64_t{8} << 20;

}  // namespace

EarlyWriteback::~EarlyWriteback() { detach(); }

void EarlyWriteback::attach(std::filebuf& file, const std::string& path) {
  detach();
  file_ = &file;
  handed_ = 0;
  started_ = 0;
#if defined(__linux__)
  if (!path.empty()) descriptor_ = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
#else
  static_cast<void>(path);
#endif
}

void EarlyWriteback::detach() {
#if defined(__linux__)
  if (descriptor_ >= 0) ::close(descriptor_);
#endif
  descriptor_ = -1;
}

std::streamsize EarlyWriteback::xsputn(const char* text,
                                       std::streamsize count) {
  if (file_ == nullptr) return 0;
  const std::streamsize put = file_->sputn(text, count);
  if (put > 0) handed_ += static_cast<std::uint64_t>(put);
  if (handed_ - started_ >= writebackStep) startWriting();
  return put;
}

EarlyWriteback::int_type EarlyWriteback::overflow(int_type c) {
  if (file_ == nullptr) return traits_type::eof();
  if (traits_type::eq_int_type(c, traits_type::eof())) {
    return traits_type::not_eof(c);
  }
  const int_type put = file_->sputc(traits_type::to_char_type(c));
  if (!traits_type::eq_int_type(put, traits_type::eof())) ++handed_;
  return put;
}

int EarlyWriteback::sync() {
  return file_ == nullptr ? -1 : file_->pubsync();
}

void EarlyWriteback::startWriting() {
#if defined(__linux__)
  // What the file's buffer holds goes to the system first; the writing of
  // what the system then holds is only started, and a failure to start it
  // only leaves it to the rename.
  if (descriptor_ < 0 || file_->pubsync() != 0) return;
  static_cast<void>(sync_file_range(descriptor_,
                                    static_cast<off64_t>(started_),
                                    static_cast<off64_t>(handed_ - started_),
                                    SYNC_FILE_RANGE_WRITE));
#endif
  started_ = handed_;
}

}  // namespace varnel
