#include "readers/old_form_record.h"

// Placeholder: the old-form decoder is being written.
namespace varnel {
int decodeOldFormRecord(SpeciesRecord&, const std::vector<std::string>&,
                        const std::vector<double>&) { return -1; }
void buildOldFormRange(TemperatureRange&, std::string_view, std::string_view,
                       double, double) {}
std::string fillNumberBlanks(std::string_view field) { return std::string(field); }
}  // namespace varnel
