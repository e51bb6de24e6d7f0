// varnel-check-convert FILE [-new] OUTPUT
//
// Checks a thermo file as varnel-check does, prints its findings as
// varnel-check writes them, and, when it holds no error, converts it to
// YAML at OUTPUT as varnel-convert does, printing the conversion's
// messages. Exit status 0 when the file was converted completely, 1 when
// it has errors, species were left out, or it cannot be read or written.
#include <cstdio>
#include <string>
#include <string_view>

#include "varnel/varnel.h"

namespace {

constexpr int exitFailure = 1;
constexpr int exitUsage = 2;

int usage() {
  std::fputs("usage: varnel-check-convert FILE [-new] OUTPUT\n", stderr);
  return exitUsage;
}

int failed(const char* what, const std::string& path,
           const varnel::Status& status) {
  std::fprintf(stderr, "varnel-check-convert: cannot %s %s: %s\n", what,
               path.c_str(), status.message().c_str());
  return exitFailure;
}

}  // namespace

int main(int argc, char* argv[]) {
  if (argc != 3 && argc != 4) return usage();
  const bool newForm = argc == 4;
  if (newForm && std::string_view(argv[2]) != "-new") return usage();
  const std::string path = argv[1];
  const std::string output = argv[argc - 1];
  const varnel::FileForm form =
      newForm ? varnel::FileForm::newForm : varnel::FileForm::oldForm;

  varnel::CheckRequest request;
  request.form = form;
  request.ignore = {"summary", "default-bounds"};
  varnel::CheckResult checked;
  varnel::Status status = varnel::checkFile(path, request, checked);
  if (!status.ok()) return failed("check", path, status);
  std::string findings;
  status = varnel::formatFindings(checked, path, varnel::FindingFormat::text,
                                  {}, findings);
  if (!status.ok()) return failed("show the findings of", path, status);
  std::fputs(findings.c_str(), stdout);
  if (checked.errors() > 0) return exitFailure;

  varnel::ConversionOptions options;
  options.form = form;
  options.target = varnel::TargetForm::yaml;
  varnel::ConversionResult converted;
  status = varnel::convertFile(path, output, options, converted);
  std::fputs(converted.messages.c_str(), stdout);
  if (!status.ok()) return failed("convert", path, status);
  return converted.complete() ? 0 : exitFailure;
}
