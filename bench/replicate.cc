// Writes a large thermo file made of real records for benchmarks:
//
//   replicate old|new SPECIES OUTPUT SOURCE...
//
// The records of the SOURCE files that cover 298.15 K are written in file
// order, over and over, until SPECIES records stand in OUTPUT, each under
// its name with a numeric suffix (bench/record_replicator.h). The header and
// the end line are those of the first source. How many records each source
// gave goes to standard error. The same arguments always give the same
// bytes.
#include <charconv>
#include <cstdio>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "bench/record_replicator.h"

namespace {

constexpr std::size_t recordsPerChunk = 4096;

int usage() {
  std::fputs("usage: replicate old|new SPECIES OUTPUT SOURCE...\n", stderr);
  return 2;
}

int fail(const std::string& message) {
  std::fprintf(stderr, "replicate: %s\n", message.c_str());
  return 1;
}

}  // namespace

int main(int argc, char* argv[]) {
  using varnel::FileForm;
  if (argc < 5) return usage();
  const std::string_view formText = argv[1];
  if (formText != "old" && formText != "new") return usage();
  const FileForm form = formText == "old" ? FileForm::oldForm : FileForm::newForm;
  const std::string_view countText = argv[2];
  std::size_t species = 0;
  const auto [end, status] = std::from_chars(
      countText.data(), countText.data() + countText.size(), species);
  if (status != std::errc() || end != countText.data() + countText.size()) {
    return usage();
  }

  varnel::bench::RecordReplicator replicator(form);
  std::string error;
  for (int i = 4; i < argc; ++i) {
    if (replicator.addSource(argv[i], error) != 0) return fail(error);
  }
  for (const auto& summary : replicator.summaries()) {
    std::fprintf(stderr, "replicate: %s: %zu records, %zu cover 298.15 K\n",
                 summary.path.c_str(), summary.records, summary.kept);
  }
  if (replicator.recordCount() == 0) {
    return fail("no record of the sources covers 298.15 K");
  }

  std::FILE* out = std::fopen(argv[3], "wb");
  if (out == nullptr) return fail(std::string("cannot open ") + argv[3]);
  // Written in chunks, so a large file never has to fit in memory.
  const std::size_t digits = varnel::bench::suffixDigits(species);
  std::string chunk;
  replicator.appendHeader(chunk);
  bool ok = true;
  for (std::size_t i = 0; i < species && ok; ++i) {
    if (replicator.appendRecord(chunk, i, digits, error) != 0) {
      std::fclose(out);
      return fail(error);
    }
    if ((i + 1) % recordsPerChunk == 0) {
      ok = std::fwrite(chunk.data(), 1, chunk.size(), out) == chunk.size();
      chunk.clear();
    }
  }
  replicator.appendTrailer(chunk);
  ok = ok && std::fwrite(chunk.data(), 1, chunk.size(), out) == chunk.size();
  ok = std::fclose(out) == 0 && ok;
  if (!ok) return fail("write failed");
  return 0;
}
