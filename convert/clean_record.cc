#include "convert/clean_record.h"

#include <array>
#include <cstddef>

#include "check/plain_number.h"
#include "readers/old_form_layout.h"
#include "text/control_scan.h"

namespace varnel {

bool oldFormRecordIsClean(std::span<const std::string_view> lines) {
  if (lines.size() != oldFormRecordLines) return false;
  std::array<std::string_view, oldFormRecordLines> held;
  for (std::size_t i = 0; i < oldFormRecordLines; ++i) {
    std::string_view line = lines[i];
    if (line.ends_with('\r')) line.remove_suffix(1);
    const char* end = line.data() + line.size();
    if (findControlByte(line.data(), end) != end) return false;
    held[i] = line;
  }
  for (const OldFormField& field : oldFormLayout) {
    const bool numeric = field.what == OldFormItem::lowBound ||
                         field.what == OldFormItem::highBound ||
                         field.what == OldFormItem::commonBound ||
                         field.what == OldFormItem::coefficient;
    if (!numeric) continue;
    const std::string_view line = held[field.line];
    if (line.size() < field.lastColumn() || !isPlainNumber(field.cut(line))) {
      return false;
    }
  }
  return true;
}

}  // namespace varnel
