#include "convert/file_text.h"

#include <cstring>

namespace varnel {

namespace {

constexpr std::size_t readBlock = 1 << 16;

}  // namespace

int FileText::readAll(std::istream& input, std::size_t sizeHint) {
  bytes_.clear();
  starts_.clear();
  // The size known at once, then whatever more there is, block by block;
  // a file of the size told is held without growing the room made.
  bytes_.resize(sizeHint);
  input.read(bytes_.data(), static_cast<std::streamsize>(sizeHint));
  std::size_t held = static_cast<std::size_t>(input.gcount());
  if (held == sizeHint) {
    while (input.peek() != std::istream::traits_type::eof()) {
      bytes_.resize(held + readBlock);
      input.read(bytes_.data() + held, readBlock);
      held += static_cast<std::size_t>(input.gcount());
    }
  }
  bytes_.resize(held);
  const bool failed = input.bad() || !input.eof();

  // The line feeds counted first, so that the starts take one block.
  const char* const data = bytes_.data();
  const char* const end = data + held;
  std::size_t feeds = 0;
  for (const char* at = data;
       (at = static_cast<const char*>(std::memchr(
            at, '\n', static_cast<std::size_t>(end - at)))) != nullptr;
       ++at) {
    ++feeds;
  }
  starts_.reserve(feeds + 1);
  std::size_t start = 0;
  while (start < held) {
    starts_.push_back(start);
    const void* found = std::memchr(data + start, '\n', held - start);
    if (found == nullptr) break;
    start = static_cast<std::size_t>(static_cast<const char*>(found) - data) +
            1;
  }
  return failed ? -1 : 0;
}

std::string_view FileText::line(std::size_t n) const {
  if (n == 0 || n > starts_.size()) return {};
  const std::size_t start = starts_[n - 1];
  // The last line ends at the end of the bytes, or at their last line feed.
  const std::size_t end =
      n < starts_.size()
          ? starts_[n] - 1
          : bytes_.size() - (std::string_view(bytes_).ends_with('\n') ? 1 : 0);
  return std::string_view(bytes_).substr(start, end - start);
}

}  // namespace varnel
