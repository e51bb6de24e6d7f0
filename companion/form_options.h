#ifndef VARNEL_COMPANION_FORM_OPTIONS_H_
#define VARNEL_COMPANION_FORM_OPTIONS_H_

// The input-form options every companion program of Varnel accepts, in one
// spelling: -new and -old as Varnel writes them, --new and --old, and
// --form old|new, anywhere among the options.

#include <CLI/CLI.hpp>

#include <vector>

#include "varnel/file_form.h"

namespace varnel {

// Adds --new, --old and --form old|new to app. After a parse form is the
// one they asked for, and is left as it was when none was given; giving two
// of them is a usage error, as is another word after --form.
void addFormOptions(CLI::App& app, FileForm& form);

// The arguments argv[0] to argv[argc - 1] as CLI::App::parse is to read
// them: "-new" and "-old", which CLI11 would take for clusters of
// one-letter flags, become "--new" and "--old", except after "--". The
// pointers are argv's own or point to static text.
std::vector<const char*> withFormWordsSpelledLong(int argc,
                                                  const char* const argv[]);

}  // namespace varnel

#endif  // VARNEL_COMPANION_FORM_OPTIONS_H_
