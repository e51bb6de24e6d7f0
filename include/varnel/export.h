#ifndef VARNEL_EXPORT_H_
#define VARNEL_EXPORT_H_

// VARNEL_API marks the declarations a shared build of the library exports;
// everything else in it stays hidden. A static build needs nothing.
#if defined(_WIN32) && defined(VARNEL_SHARED_LIBRARY)
#if defined(VARNEL_BUILDING_LIBRARY)
#define VARNEL_API __declspec(dllexport)
#else
#define VARNEL_API __declspec(dllimport)
#endif
#elif defined(_WIN32)
#define VARNEL_API
#elif defined(__GNUC__) || defined(__clang__)
#define VARNEL_API __attribute__((visibility("default")))
#else
#define VARNEL_API
#endif

#endif  // VARNEL_EXPORT_H_
