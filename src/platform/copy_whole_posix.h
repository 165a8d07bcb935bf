// How the POSIX system calls hand a text of the system to a caller's buffer: whole or not at
// all.
#ifndef VELTO_PLATFORM_COPY_WHOLE_POSIX_H
#define VELTO_PLATFORM_COPY_WHOLE_POSIX_H

namespace velto_detail {

// Copies text and its NUL into buffer when both fit into capacity characters. A null or
// empty text counts as none: false, like a null buffer or a text that does not fit, and
// nothing is written.
bool copyWhole(const char* text, char* buffer, unsigned long capacity);

}  // namespace velto_detail

#endif  // VELTO_PLATFORM_COPY_WHOLE_POSIX_H
