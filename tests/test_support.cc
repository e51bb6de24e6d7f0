#include "test_support.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <fstream>
#include <random>
#include <system_error>

namespace varnel::testing {

namespace {

// Folders baked in at build time are the build host's. Under Wine the host's
// root is drive Z:, so "/a/b" becomes "Z:\a\b", which a child started in a
// folder on another drive still finds; elsewhere the path is kept.
std::filesystem::path hostPath(std::string text) {
#ifdef _WIN32
  if (!text.empty() && text.front() == '/') {
    for (char& c : text) {
      if (c == '/') c = '\\';
    }
    text.insert(0, "Z:");
  }
#endif
  return text;
}

}  // namespace

TemporaryFolder::TemporaryFolder() {
  static std::atomic<unsigned> counter{0};
  std::random_device seed;
  const auto base = std::filesystem::temp_directory_path();
  for (;;) {
    const auto candidate =
        base / ("varnel-test-" + std::to_string(seed()) + "-" +
                std::to_string(counter++));
    std::error_code error;
    if (std::filesystem::create_directory(candidate, error)) {
      path_ = candidate;
      return;
    }
  }
}

TemporaryFolder::~TemporaryFolder() {
  std::error_code error;
  // Give back any rights a test took away so the folder can go.
  std::filesystem::permissions(path_, std::filesystem::perms::owner_all,
                               std::filesystem::perm_options::add, error);
  std::filesystem::remove_all(path_, error);
}

void writeFile(const std::filesystem::path& path, std::string_view bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

std::string readFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream content;
  content << in.rdbuf();
  return content.str();
}

std::filesystem::path sharedDir() {
  std::error_code error;
  const std::filesystem::path dir = hostPath(VARNEL_SHARED_DIR);
  if (std::filesystem::is_directory(dir / "data", error)) return dir;
  return {};
}

std::filesystem::path examplesDir() { return hostPath(VARNEL_EXAMPLES_DIR); }

std::string platformText(std::string_view text) {
#ifdef _WIN32
  std::string converted;
  converted.reserve(text.size() + text.size() / 8);
  for (char c : text) {
    if (c == '\n') converted += '\r';
    converted += c;
  }
  return converted;
#else
  return std::string(text);
#endif
}

}  // namespace varnel::testing
