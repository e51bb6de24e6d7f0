/*
 * Lets CLI11 choose a file form from several spellings. withFormWordsSpelledLong rewrites the
 * arguments before the parse, and the callbacks set by addFormOptions store the form during it.
 * They hold a reference to form, which must therefore live until the parse is done.
 */
#include "companion/form_options.h"

#include <string>
#include <string_view>

namespace varnel {

namespace {

// Varnel's own form words.
constexpr std::string_view newWord = "-new";
constexpr std::string_view oldWord = "-old";

}  // namespace

void addFormOptions(CLI::App& app, FileForm& form) {
  CLI::Option* newFlag = app.add_flag_callback(
      "--new", [&form] { form = FileForm::newForm; },
      "read the new (9-coefficient) form; -new works too");
  CLI::Option* oldFlag = app.add_flag_callback(
      "--old", [&form] { form = FileForm::oldForm; },
      "read the old (7-coefficient) form, the default; -old works too");
  CLI::Option* formOption =
      app.add_option_function<std::string>(
             "--form",
             [&form](const std::string& word) {
               // The IsMember check has already turned away other words, so what is not "new" here
               // is "old".
               form = word == "new" ? FileForm::newForm : FileForm::oldForm;
             },
             "the form to read: old (7-coefficient, the default) or new "
             "(9-coefficient)")
          ->check(CLI::IsMember({"old", "new"}));
  // An exclusion in CLI11 holds both ways, so these three links cover each pair of the three
  // options.
  newFlag->excludes(oldFlag)->excludes(formOption);
  oldFlag->excludes(formOption);
}

std::vector<const char*> withFormWordsSpelledLong(int argc,
                                                  const char* const argv[]) {
  std::vector<const char*> arguments;
  bool optionsEnded = false;
  for (int i = 0; i < argc; ++i) {
    const std::string_view argument = argv[i];
    // Starting after argument 0 keeps the program's own name as it is.
    if (i > 0 && !optionsEnded && argument == newWord) {
      arguments.push_back("--new");
    } else if (i > 0 && !optionsEnded && argument == oldWord) {
      arguments.push_back("--old");
    } else {
      // The "--" itself is passed on, and a "-new" after it stays as it is, to be read as a file
      // name.
      if (i > 0 && argument == "--") optionsEnded = true;
      arguments.push_back(argv[i]);
    }
  }
  return arguments;
}

}  // namespace varnel
