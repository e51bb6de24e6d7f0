#ifndef VARNEL_READERS_READ_OPTIONS_H_
#define VARNEL_READERS_READ_OPTIONS_H_

#include <optional>

namespace varnel {

// What a reader may be told besides the form. Varnel reads without any:
// a default ReadOptions reads every field as the file holds it.
struct ReadOptions {
  // Old form: the common temperature of every record, K, in place of
  // columns 66-73, for files that hold something else there (the
  // molecular weight, say). A record whose bounds hold it strictly inside
  // meets there; any other is a fit of one range over its bounds
  // (decodeOldFormRecord). Not set: columns 66-73.
  std::optional<double> commonTemperature;
};

}  // namespace varnel

#endif  // VARNEL_READERS_READ_OPTIONS_H_
