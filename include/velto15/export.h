// The export macro of velto15: marks the declarations that leave the library.
#ifndef VELTO15_EXPORT_H
#define VELTO15_EXPORT_H

#if defined(_WIN32)
#if defined(VELTO_BUILDING)
#define VELTO_API __declspec(dllexport)
#else
#define VELTO_API __declspec(dllimport)
#endif
#else
#define VELTO_API __attribute__((visibility("default")))
#endif

#endif  // VELTO15_EXPORT_H
