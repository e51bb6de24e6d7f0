#include "readers/new_form_record.h"

// Placeholder: the new-form decoder is being written.
namespace varnel {
int decodeNewFormRecord(SpeciesRecord&, const std::vector<std::string>&,
                        const std::vector<double>&) { return -1; }
int decodeNewFormInterval(TemperatureRange&, std::string_view, std::string_view,
                          std::string_view, double, double) { return 0; }
}  // namespace varnel
