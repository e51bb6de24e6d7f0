#ifndef VARNEL_CHECK_POWERS_MEMO_H_
#define VARNEL_CHECK_POWERS_MEMO_H_

// The powers of the last temperature asked for, kept on each thread: most
// fits of a file meet their neighbour at one temperature (1000 K), and the
// powers cost seven std::pow calls and a log each time (figures in
// bench/README.md).

#include <optional>
#include <type_traits>

#include "thermo/temperature_powers.h"

namespace varnel {

// TemperaturePowers(temperature), made anew only when the temperature
// differs from the one before on this thread. The reference stays valid
// until the thread's next call.
inline const TemperaturePowers& powersAtMemo(double temperature) {
  // Nothing to destroy when the thread ends: MinGW's runtime destroys a
  // thread-local object after freeing its storage (check/transform_terms.cc).
  static_assert(std::is_trivially_destructible_v<
                std::optional<TemperaturePowers>>);
  thread_local std::optional<TemperaturePowers> last;
  if (!last || !(last->temperature() == temperature)) {
    last.emplace(temperature);
  }
  return *last;
}

}  // namespace varnel

#endif  // VARNEL_CHECK_POWERS_MEMO_H_
