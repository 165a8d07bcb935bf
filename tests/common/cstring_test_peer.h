// Test access to CString internals, and strings with buffers built by hand the way another
// module may hand them in.
#ifndef VELTO_TESTS_COMMON_CSTRING_TEST_PEER_H
#define VELTO_TESTS_COMMON_CSTRING_TEST_PEER_H

#include <velto15.h>

#include <cstring>

class CStringTestPeer {
  public:
    static const CStringHeader& header(const CString& s) { return *s.header(); }
    static const char* chars(const CString& s) { return s.data_; }
    static const char* sentinelChars() { return CString().data_; }
    static bool atSentinel(const CString& s) { return s.data_ == sentinelChars(); }

    // Makes an empty string point at chars, the characters behind a header the test built.
    // Counts nothing: the string takes over the reference the buffer was built with.
    static void adopt(CString& s, char* chars) { s.data_ = chars; }

    // A block of the host allocator holding the first length bytes of text (which may hold
    // NULs) with the given refCount and capacity; returns its characters.
    static char* buildBuffer(int refCount, const char* text, int length, int capacity) {
        auto* header = static_cast<CStringHeader*>(__kyMalloc(static_cast<unsigned int>(
            sizeof(CStringHeader) + static_cast<unsigned>(capacity) + 1)));
        header->refCount = refCount;
        header->length = length;
        header->capacity = capacity;
        char* chars = reinterpret_cast<char*>(header + 1);
        std::memset(chars, 'x', static_cast<std::size_t>(capacity));
        std::memcpy(chars, text, static_cast<std::size_t>(length));
        chars[length] = '\0';
        chars[capacity] = '\0';
        return chars;
    }
};

#endif  // VELTO_TESTS_COMMON_CSTRING_TEST_PEER_H
