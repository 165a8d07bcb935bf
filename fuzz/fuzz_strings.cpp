// Fuzz target of CString: bytes become operations on a pool of strings (construct, copy,
// assign, assign text, destroy), with buffers built by hand as another module hands them in
// (locked, or counted) and a sentinel of a foreign module, and allocator failures. After
// every step each header's count equals the strings sharing it and the allocator holds
// exactly the buffers in use; at the end the live blocks are back at their start value.
#include "fuzz_input.h"

#include "cstring_test_peer.h"

#include <kyhost.h>
#include <velto15.h>

#include <map>
#include <optional>
#include <string>

namespace {

using velto_fuzz::FuzzInput;
using Peer = CStringTestPeer;

constexpr int kStrings = 6;
constexpr unsigned kMaxText = 12;

// An empty string of another module: a sentinel of its own, in memory no allocator owns.
struct ForeignSentinel {
    CStringHeader header;
    char nul;
};
ForeignSentinel gForeignSentinel = {{-1, 0, 0}, '\0'};

bool isSentinel(const CStringHeader& header) {
    return header.refCount == -1 && header.length == 0 && header.capacity == 0;
}

class StringsProgram {
  public:
    explicit StringsProgram(FuzzInput& in)
        : in_(in), blocksAtStart_(kysim::liveBlocks()), refusedAtStart_(kysim::refusedFrees()) {}

    void run() {
        while (!in_.empty()) {
            const unsigned target = in_.below(kStrings);
            const unsigned source = in_.below(kStrings);
            const bool failAllocation = in_.below(8) == 0;
            if (failAllocation) {
                kysim::failMallocAfter(1);
            }
            step(target, source, failAllocation);
            kysim::failMallocAfter(0);
            checkInvariants();
        }
    }

    // Destroys every string; afterwards no block of the strings may be left.
    void finish() {
        for (int i = 0; i < kStrings; ++i) {
            strings_[i].reset();
            expected_[i].reset();
        }
        FUZZ_CHECK(kysim::liveBlocks() == blocksAtStart_);
        FUZZ_CHECK(kysim::refusedFrees() == refusedAtStart_);
        FUZZ_CHECK(isSentinel(gForeignSentinel.header) && gForeignSentinel.nul == '\0');
    }

  private:
    void step(unsigned target, unsigned source, bool failAllocation) {
        std::optional<CString>& to = strings_[target];
        const std::optional<CString>& from = strings_[source];
        std::string expected;
        switch (in_.below(8)) {
            case 0:  // default construction: the sentinel, no block
                to.reset();
                to.emplace();
                FUZZ_CHECK(isSentinel(Peer::header(*to)));
                break;
            case 1: {  // construction from a text, or from null
                const std::string text = textFromInput();
                const bool null = in_.below(8) == 0;
                to.reset();
                to.emplace(null ? nullptr : text.c_str());
                expected = null ? std::string() : text.c_str();
                if (expected.empty()) {
                    FUZZ_CHECK(isSentinel(Peer::header(*to)));
                }
                break;
            }
            case 2: {  // copy construction
                if (!from || target == source) {
                    return;
                }
                const bool shareable = Peer::header(*from).refCount >= 0;
                expected = shareable ? *expected_[source] : std::string(*from);
                to.reset();
                to.emplace(*from);
                if (shareable) {
                    FUZZ_CHECK(Peer::chars(*to) == Peer::chars(*from));
                }
                break;
            }
            case 3: {  // copy assignment, also of a string to itself
                if (!from || !to) {
                    return;
                }
                const CStringHeader& own = Peer::header(*to);
                const bool shares =
                    (own.refCount >= 0 || isSentinel(own)) && Peer::header(*from).refCount >= 0;
                expected = *expected_[source];
                *to = *from;
                if (shares) {
                    FUZZ_CHECK(Peer::chars(*to) == Peer::chars(*from));
                }
                break;
            }
            case 4: {  // assignment of a text, or of null
                if (!to) {
                    return;
                }
                const std::string text = textFromInput();
                const bool null = in_.below(8) == 0;
                *to = null ? nullptr : text.c_str();
                expected = null ? std::string() : text.c_str();
                break;
            }
            case 5: {  // assignment of the string's own characters from an offset
                if (!to) {
                    return;
                }
                const int length = to->GetLength();
                const unsigned offset = in_.below(static_cast<unsigned>(length) + 1);
                const char* own = static_cast<const char*>(*to) + offset;
                expected = own;
                *to = own;
                break;
            }
            case 6:  // destruction
                to.reset();
                expected_[target].reset();
                return;
            default:
                adoptHandMade(target);
                return;
        }
        if (failAllocation && to->GetLength() == 0) {
            expected.clear();  // the allocator had no block: left empty
        }
        expected_[target] = expected;
    }

    // Up to kMaxText bytes of the input; a NUL among them ends the text it stands for.
    std::string textFromInput() {
        std::string text;
        for (unsigned n = in_.below(kMaxText + 1); n > 0; --n) {
            text += static_cast<char>(in_.byte());
        }
        return text;
    }

    // A string of another module: a locked buffer, a counted buffer with one holder, or an
    // empty string pointing at a foreign sentinel.
    void adoptHandMade(unsigned target) {
        std::optional<CString>& to = strings_[target];
        to.reset();
        to.emplace();
        const unsigned kind = in_.below(4);
        if (kind == 0) {
            Peer::adopt(*to, &gForeignSentinel.nul);
            expected_[target] = std::string();
            return;
        }
        kysim::failMallocAfter(0);  // the other module's allocation is not under test
        const int refCount = kind == 1 ? 1 : (kind == 2 ? -1 : -2);
        const std::string text = textFromInput();
        const int length = static_cast<int>(text.size());
        int capacity = length + static_cast<int>(in_.below(4));
        if (refCount == -1 && capacity == 0) {
            capacity = 1;  // -1, 0, 0 would be a sentinel, which nobody frees
        }
        Peer::adopt(*to, Peer::buildBuffer(refCount, text.data(), length, capacity));
        expected_[target] = text;
    }

    void checkInvariants() const {
        std::map<const char*, int> holders;
        for (int i = 0; i < kStrings; ++i) {
            FUZZ_CHECK(strings_[i].has_value() == expected_[i].has_value());
            if (!strings_[i]) {
                continue;
            }
            const CString& s = *strings_[i];
            const CStringHeader& header = Peer::header(s);
            const std::string& expected = *expected_[i];
            FUZZ_CHECK(s.GetLength() == static_cast<int>(expected.size()));
            FUZZ_CHECK((header.length >= 0 && header.length <= header.capacity) ||
                       isSentinel(header));
            FUZZ_CHECK(std::memcmp(static_cast<const char*>(s), expected.data(), expected.size()) ==
                       0);
            FUZZ_CHECK(static_cast<const char*>(s)[header.length] == '\0');
            if (!isSentinel(header)) {
                ++holders[Peer::chars(s)];
            }
        }
        // Every buffer in use is one live block, counted by its holders unless locked.
        for (const auto& buffer : holders) {
            const CStringHeader& header =
                *reinterpret_cast<const CStringHeader*>(buffer.first - sizeof(CStringHeader));
            if (header.refCount < 0) {
                FUZZ_CHECK(buffer.second == 1);
            } else {
                FUZZ_CHECK(header.refCount == buffer.second);
            }
        }
        FUZZ_CHECK(kysim::liveBlocks() == blocksAtStart_ + static_cast<int>(holders.size()));
        FUZZ_CHECK(kysim::refusedFrees() == refusedAtStart_);
        FUZZ_CHECK(isSentinel(gForeignSentinel.header) && gForeignSentinel.nul == '\0');
    }

    FuzzInput& in_;
    const int blocksAtStart_;
    const int refusedAtStart_;
    std::optional<CString> strings_[kStrings];
    std::optional<std::string> expected_[kStrings];  // the characters each string holds
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzInput in(data, size);
    StringsProgram program(in);
    program.run();
    program.finish();
    return 0;
}
