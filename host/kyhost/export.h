// The export macro of the stand-in host library kyhost.
#ifndef KYHOST_EXPORT_H
#define KYHOST_EXPORT_H

#if defined(_WIN32)
#if defined(KYHOST_BUILDING)
#define KYHOST_API __declspec(dllexport)
#else
#define KYHOST_API __declspec(dllimport)
#endif
#else
#define KYHOST_API __attribute__((visibility("default")))
#endif

#endif  // KYHOST_EXPORT_H
