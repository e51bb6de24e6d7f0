#include "readers/old_form_reader.h"

// Placeholder: the old-form reader is being written.
namespace varnel {
int loadOldForm(ThermoDatabase&, const std::string&) { return -1; }
int readOldFormFile(ThermoDatabase&, const std::string&) { return -1; }
int readOldFormStream(ThermoDatabase&, std::istream&) { return -1; }
}  // namespace varnel
