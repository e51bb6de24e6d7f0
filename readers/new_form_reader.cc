#include "readers/new_form_reader.h"

// Placeholder: the new-form reader is being written.
namespace varnel {
int loadNewForm(ThermoDatabase&, const std::string&) { return -1; }
int readNewFormFile(ThermoDatabase&, const std::string&) { return -1; }
int readNewFormStream(ThermoDatabase&, std::istream&) { return -1; }
}  // namespace varnel
