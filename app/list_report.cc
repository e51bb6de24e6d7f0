#include "app/list_report.h"

// Placeholder: the report writer is being written.
namespace varnel {
int writeListReport(std::ostream&, const ThermoDatabase&) { return 0; }
std::string formatFixed(double, int, int) { return {}; }
std::string formatInt(std::int32_t, int) { return {}; }
void appendFixed(std::string&, double, int, int) {}
void appendInt(std::string&, std::int32_t, int) {}
}  // namespace varnel
