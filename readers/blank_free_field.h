#ifndef VARNEL_READERS_BLANK_FREE_FIELD_H_
#define VARNEL_READERS_BLANK_FREE_FIELD_H_

#include <cstring>
#include <string_view>

namespace varnel {

// The fast path of the old-form blank repair. The repair fills blanks that
// lie inside a number, between its first and its last character; a field
// with no blank after its first byte has none there, so it reads as it
// stands, without the copy and the two scans of the repair. Nearly every
// coefficient field of a real file is of that kind, so skipping the repair
// for them saves most of its cost (figures in bench/README.md).
// old_form_record_test compares it with the repair on every field it lets
// through.

// Whether the blank repair leaves field exactly as it is because no blank
// follows its first byte. False says nothing either way.
inline bool needsNoBlankRepair(std::string_view field) {
  return field.size() <= 1 ||
         std::memchr(field.data() + 1, ' ', field.size() - 1) == nullptr;
}

}  // namespace varnel

#endif  // VARNEL_READERS_BLANK_FREE_FIELD_H_
