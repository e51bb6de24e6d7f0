#ifndef VARNEL_READERS_USABLE_CORES_H_
#define VARNEL_READERS_USABLE_CORES_H_

namespace varnel {

// The cores this process may run on: on Linux the CPUs of its affinity
// mask (what taskset, cgroups' cpusets and container limits leave it),
// elsewhere, or when the mask cannot be read, the machine's hardware
// threads. 0 when neither is known. The default thread counts of the
// companion programs follow it, so that a run confined to two cores does
// not start eight threads that take turns on them.
unsigned usableCores();

}  // namespace varnel

#endif  // VARNEL_READERS_USABLE_CORES_H_
