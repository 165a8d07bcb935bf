// CString: the narrow string whose character buffer is shared between copies and counted.
// Its layout and allocator are shared with the host, which hands such strings in and out.
#ifndef VELTO15_CSTRING_H
#define VELTO15_CSTRING_H

#include <velto15/export.h>

#include <cstddef>

// The header in front of a string's characters. A buffer is one block of __kyMalloc:
// this header, capacity characters and a NUL; the byte at index length is always NUL.
struct CStringHeader {
    int refCount;  // strings pointing at the buffer; negative: never shared (empty or locked)
    int length;    // characters in use, NUL excluded; never above capacity
    int capacity;  // characters the buffer can hold, NUL excluded
};

class CStringTestPeer;

// A string of 8-bit characters: one pointer to the first character behind a CStringHeader.
// An empty string points at a sentinel header holding -1, 0, 0 and owns no block; any header
// with these values, wherever it lies, is taken for a sentinel and never counted or freed.
// Copies share a buffer whose refCount is 0 or more; a buffer with a negative refCount
// (locked by its owner) is copied character by character instead. When the host allocator
// has no block to give, the string is left empty. No operation throws.
class VELTO_API CString {
  public:
    // An empty string; allocates nothing.
    CString();
    // Shares a shareable buffer (one interlocked increment, no allocation); otherwise
    // copies the source's characters up to their first NUL into a buffer of its own.
    CString(const CString& other);
    // Copies text up to its NUL; null gives an empty string.
    CString(const char* text);
    ~CString();

    // Shares other's buffer (no allocation) unless either buffer is locked or other is
    // empty; then copies other's length characters, into this string's own buffer when it
    // is not shared and large enough. Assigning itself, or a string that shares this
    // buffer, changes nothing.
    CString& operator=(const CString& other);
    // Copies text up to its NUL (null counts as empty), reusing this string's buffer when
    // it is not shared and large enough. text may point into this string's own characters.
    CString& operator=(const char* text);

    // Characters in use, NUL excluded.
    int GetLength() const { return header()->length; }
    // The NUL-terminated characters; valid until the string is next changed or destroyed.
    operator const char*() const { return data_; }

  private:
    friend class CStringTestPeer;

    // The buffer is shared state, not part of the object: const strings still count on it.
    CStringHeader* header() const {
        return reinterpret_cast<CStringHeader*>(data_ - sizeof(CStringHeader));
    }
    char* data_;
};

static_assert(sizeof(CStringHeader) == 12, "the header is three 32-bit integers");
static_assert(offsetof(CStringHeader, refCount) == 0, "header layout is shared with the host");
static_assert(offsetof(CStringHeader, length) == 4, "header layout is shared with the host");
static_assert(offsetof(CStringHeader, capacity) == 8, "header layout is shared with the host");
static_assert(sizeof(CString) == sizeof(char*), "a string is exactly one pointer");

#endif  // VELTO15_CSTRING_H
