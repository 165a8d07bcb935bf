// CString: shared, counted buffers of the host allocator and the empty-string sentinel.
#include <velto15/cstring.h>

#include "platform/interlocked.h"
#include "support/prefetch.h"

#include <kyhost/allocator.h>

#include <climits>
#include <cstring>

namespace {

// The empty-string sentinel: header -1, 0, 0 and one NUL. It is const, so it lies in
// read-only memory and a stray write would fault at once instead of corrupting it.
struct EmptyBuffer {
    CStringHeader header;
    char text[1];
};
static_assert(offsetof(EmptyBuffer, text) == sizeof(CStringHeader),
              "the sentinel's NUL lies directly behind its header");
const EmptyBuffer gEmptyString = {{-1, 0, 0}, {'\0'}};

char* emptyText() {
    return const_cast<char*>(gEmptyString.text);
}

// Sentinels are known by their values, so empty strings of other modules count as empty.
bool isSentinel(const CStringHeader* header) {
    return velto_detail::interlockedRead(&header->refCount) == -1 && header->length == 0 &&
           header->capacity == 0;
}

bool isOwnSentinel(const CStringHeader* header) {
    return header == &gEmptyString.header;
}

// Drops one reference to the buffer behind header; the last one gives the block back.
// A sentinel is left alone. The library's own sentinel is known by its address, so that its
// line, which every thread reads, is never asked for to be written. Another module's is
// known only by its values, so they are read before any locked operation: it may lie in
// read-only memory, where a locked operation faults even when it changes nothing (on x86 a
// compare-exchange that fails writes back the value it found).
void dropReference(CStringHeader* header) {
    if (isOwnSentinel(header)) {
        return;
    }
    velto_detail::prefetchForWrite(header);
    if (isSentinel(header)) {
        return;
    }
    if (velto_detail::interlockedDecrement(&header->refCount) <= 0) {
        __kyFree(header);
    }
}

// A new block for n > 0 characters with one reference, length n and a NUL at index n;
// null when the allocator has no block to give.
char* newBuffer(int n) {
    const unsigned int size =
        static_cast<unsigned int>(sizeof(CStringHeader)) + static_cast<unsigned int>(n) + 1u;
    auto* header = static_cast<CStringHeader*>(__kyMalloc(size));
    if (header == nullptr) {
        return nullptr;
    }
    header->refCount = 1;
    header->length = n;
    header->capacity = n;
    char* text = reinterpret_cast<char*>(header + 1);
    text[n] = '\0';
    return text;
}

CStringHeader* headerOf(char* data) {
    return reinterpret_cast<CStringHeader*>(data - sizeof(CStringHeader));
}

// Drops the string's reference (the last one gives the block back) and leaves data
// pointing at the sentinel.
void releaseBuffer(char*& data) {
    dropReference(headerOf(data));
    data = emptyText();
}

// Replaces the string's characters by the n characters at text, which may lie in its own
// buffer. Reuses the buffer when it is not shared and holds n characters; otherwise takes
// a new block, copies, and only then releases the old buffer. Without a block the string
// is left empty.
void assignText(char*& data, int n, const char* text) {
    CStringHeader* own = headerOf(data);
    if (velto_detail::interlockedRead(&own->refCount) <= 1 && n <= own->capacity) {
        if (isSentinel(own)) {
            return;  // n is 0 here, and a sentinel is never written
        }
        if (n > 0) {
            std::memmove(data, text, static_cast<std::size_t>(n));
        }
        own->length = n;
        data[n] = '\0';
        return;
    }
    char* fresh = n > 0 ? newBuffer(n) : nullptr;
    if (fresh != nullptr) {
        std::memcpy(fresh, text, static_cast<std::size_t>(n));
    }
    releaseBuffer(data);
    if (fresh != nullptr) {
        data = fresh;
    }
}

}  // namespace

CString::CString() : data_(emptyText()) {}

CString::CString(const CString& other) : data_(other.data_) {
    CStringHeader* source = other.header();
    if (isOwnSentinel(source)) {
        return;  // empty, as the copy is
    }
    // The count is read before it is changed, not tested after a locked exchange-add: a
    // sentinel must not be written (see dropReference), and adding before looking would let
    // a concurrent copy of a locked buffer, seeing its -1 raised to 0, share it.
    velto_detail::prefetchForWrite(source);
    if (velto_detail::interlockedRead(&source->refCount) >= 0) {
        velto_detail::interlockedIncrement(&source->refCount);
        return;
    }
    data_ = emptyText();
    *this = static_cast<const char*>(other.data_);
}

CString::CString(const char* text) : data_(emptyText()) {
    *this = text;
}

CString::~CString() {
    dropReference(header());
}

CString& CString::operator=(const CString& other) {
    if (data_ == other.data_) {
        return *this;
    }
    CStringHeader* own = header();
    CStringHeader* source = other.header();
    const bool ownLocked = velto_detail::interlockedRead(&own->refCount) < 0 && !isSentinel(own);
    if (ownLocked || velto_detail::interlockedRead(&source->refCount) < 0) {
        assignText(data_, source->length, other.data_);
        return *this;
    }
    velto_detail::interlockedIncrement(&source->refCount);
    dropReference(own);
    data_ = other.data_;
    return *this;
}

CString& CString::operator=(const char* text) {
    const std::size_t n = text == nullptr ? 0 : std::strlen(text);
    if (n > static_cast<std::size_t>(INT_MAX)) {
        releaseBuffer(data_);  // a length must fit the header's int: such a text cannot be held
        return *this;
    }
    assignText(data_, static_cast<int>(n), text);
    return *this;
}
