#include "convert/conversion_run.h"

#include <fstream>
#include <iostream>
#include <utility>

#include "convert/atomic_output.h"
#include "convert/conversion_messages.h"
#include "writers/parallel_chunks.h"

#if defined(_WIN32)
#include <fcntl.h>
#include <io.h>
#endif

namespace varnel {

namespace {

int failure(std::ostream& messages, const std::string& path,
            const std::string& message, ConversionEnd* end) {
  messages << path << ": error: " << message << "\n";
  if (end != nullptr) {
    end->failedPath = path;
    end->failure = message;
  }
  return convertExitFailed;
}

}  // namespace

std::string inputChangeMessage(const std::string& path, FileChange change) {
  return "varnel-convert: " + path + ": error: the file " +
         (change == FileChange::shrank ? "shrank" : "changed") +
         " while it was being converted\n";
}

int runConversion(const std::string& inputPath, const std::string& outputPath,
                  const ConvertOptions& options, std::ostream& messages,
                  const RunOptions& run, ConversionEnd* end) {
  const bool toStandardOutput = outputPath == "-";
  if (!toStandardOutput && sameFile(inputPath, outputPath)) {
    return failure(messages, outputPath, "the output is the input file", end);
  }
  // Taken before the file is opened, so that any write to it after counts.
  // A file that changed fails the run whatever came of it: it was read cut
  // short or mixed, and a file cut while it was read often fails to read,
  // on a line it no longer has.
  const FileStamp before = stampOf(inputPath);
  const auto inputChanged = [&] {
    const FileChange change = changeSince(before, inputPath);
    if (change != FileChange::none) {
      messages << inputChangeMessage(inputPath, change);
      if (end != nullptr) {
        end->failedPath = inputPath;
        end->failure = std::string("the file ") +
                       (change == FileChange::shrank ? "shrank" : "changed") +
                       " while it was being converted";
      }
    }
    return change != FileChange::none;
  };
  // A regular file is held whole, mapped when asked: the repair log holds
  // it anyway. Anything else is read as a stream. Lines are held whole, as
  // Varnel's reader reads them, and the pages of a mapped file stay, for
  // the reading and the repairs after it.
  const unsigned jobs = run.jobs != 0 ? run.jobs : defaultJobs();
  FileText held(FileText::wholeLines, false);
  const bool holds = before.regular && before.size > 0;
  bool isHeld =
      holds && run.mapFile && held.mapFile(inputPath, jobs) == 0;
  std::ifstream file;
  if (!isHeld) {
    file.open(inputPath, std::ios::binary);
    if (!file.is_open()) {
      return failure(messages, inputPath, "cannot open it", end);
    }
    isHeld = holds &&
             held.readAll(file, static_cast<std::size_t>(before.size)) == 0;
    if (holds && !isHeld) {
      // Read in part before it failed: the stream starts again.
      file.close();
      file.open(inputPath, std::ios::binary);
      if (!file.is_open()) {
        return failure(messages, inputPath, "cannot open it", end);
      }
    }
  }
  const auto convert = [&](std::ostream& out, ConvertResult& result,
                           std::string& message) {
    return isHeld ? convertText(held, options, out, result, message, run)
                  : convertStream(file, options, out, result, message, run);
  };

  ConvertResult result;
  std::string message;
  if (toStandardOutput) {
#if defined(_WIN32)
    _setmode(_fileno(stdout), _O_BINARY);
#endif
    const int converted = convert(std::cout, result, message);
    if (inputChanged()) return convertExitFailed;
    if (converted != 0) return failure(messages, inputPath, message, end);
  } else {
    AtomicOutput out;
    if (out.open(outputPath, message) != 0) {
      return failure(messages, outputPath, message, end);
    }
    // What was written goes with the temporary file when the input changed.
    const int converted = convert(out.stream(), result, message);
    if (inputChanged()) return convertExitFailed;
    if (converted != 0) return failure(messages, inputPath, message, end);
    if (out.commit(message) != 0) {
      return failure(messages, outputPath, message, end);
    }
  }

  messages << formatConversionMessages(result, inputPath);
  const bool complete = result.summary.leftOut.empty() &&
                        result.notFound.empty() &&
                        result.guessedLines.empty();
  if (end != nullptr) end->result = std::move(result);
  return complete ? convertExitComplete : convertExitPartial;
}

}  // namespace varnel
