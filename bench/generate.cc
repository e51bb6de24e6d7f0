// Writes a generated thermo file for benchmarks:
//
//   generate old|new SPECIES SEED [OUTPUT]
//
// The file goes to OUTPUT, or to standard output without it. The same
// arguments always give the same bytes.
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>
#include <system_error>

#include "bench/record_generator.h"

namespace {

constexpr std::size_t recordsPerChunk = 4096;

template <typename Number>
bool parseNumber(std::string_view text, Number& value) {
  const auto [end, error] =
      std::from_chars(text.data(), text.data() + text.size(), value);
  return error == std::errc() && end == text.data() + text.size();
}

int usage() {
  std::fputs("usage: generate old|new SPECIES SEED [OUTPUT]\n", stderr);
  return 2;
}

}  // namespace

int main(int argc, char* argv[]) {
  using varnel::FileForm;
  if (argc != 4 && argc != 5) return usage();
  const std::string_view formText = argv[1];
  if (formText != "old" && formText != "new") return usage();
  const FileForm form = formText == "old" ? FileForm::oldForm : FileForm::newForm;
  std::size_t count = 0;
  std::uint64_t seed = 0;
  if (!parseNumber(argv[2], count) || !parseNumber(argv[3], seed)) {
    return usage();
  }

  std::FILE* out = argc == 5 ? std::fopen(argv[4], "wb") : stdout;
  if (out == nullptr) {
    std::fprintf(stderr, "generate: cannot open %s\n", argv[4]);
    return 1;
  }

  // Written in chunks, so a large file never has to fit in memory.
  varnel::bench::RecordGenerator generator(form, seed);
  std::string chunk;
  generator.appendHeader(chunk);
  bool ok = true;
  for (std::size_t i = 0; i < count && ok; ++i) {
    generator.appendRecord(chunk, i);
    if ((i + 1) % recordsPerChunk == 0) {
      ok = std::fwrite(chunk.data(), 1, chunk.size(), out) == chunk.size();
      chunk.clear();
    }
  }
  generator.appendTrailer(chunk);
  ok = ok && std::fwrite(chunk.data(), 1, chunk.size(), out) == chunk.size();
  ok = (out == stdout ? std::fflush(out) : std::fclose(out)) == 0 && ok;
  if (!ok) {
    std::fputs("generate: write failed\n", stderr);
    return 1;
  }
  return 0;
}
