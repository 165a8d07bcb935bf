// The replaceable operators new and delete, std::nothrow_t and std::align_val_t as Microsoft's
// runtime declares them; the start-up library (cmake/msabi/startup) defines them in each module.
// libc++'s <new> takes them from here in this ABI.
#pragma once

#include <corecrt.h>

namespace std {
struct nothrow_t {
    // Being explicit, the constructor keeps a bare {} argument from turning into a nothrow_t and
    // selecting those overloads.
    explicit nothrow_t() = default;
};
extern const nothrow_t nothrow;
// A scoped enum does not convert from an integer, so an alignment cannot be taken for the size in
// the overloads below.
enum class align_val_t : size_t {};
}  // namespace std

[[nodiscard]] void* __cdecl operator new(size_t _Size);
// noexcept tells the compiler that failure comes back as null, so a new expression tests the
// pointer before it constructs the object. The plain form throws instead.
[[nodiscard]] void* __cdecl operator new(size_t _Size, const std::nothrow_t&) noexcept;
[[nodiscard]] void* __cdecl operator new[](size_t _Size);
[[nodiscard]] void* __cdecl operator new[](size_t _Size, const std::nothrow_t&) noexcept;
void __cdecl operator delete(void* _Block) noexcept;
// Called when a constructor throws inside a nothrow new expression; an ordinary delete expression
// does not choose it.
void __cdecl operator delete(void* _Block, const std::nothrow_t&) noexcept;
void __cdecl operator delete[](void* _Block) noexcept;
void __cdecl operator delete[](void* _Block, const std::nothrow_t&) noexcept;
// _Size must be the size that was asked of operator new.
void __cdecl operator delete(void* _Block, size_t _Size) noexcept;
void __cdecl operator delete[](void* _Block, size_t _Size) noexcept;
// Chosen for types aligned beyond the default of operator new: an alignas(64) type passes 64. Such
// a block must go back through an aligned delete with the same alignment.
[[nodiscard]] void* __cdecl operator new(size_t _Size, std::align_val_t _Al);
[[nodiscard]] void* __cdecl operator new(size_t _Size, std::align_val_t _Al,
                                         const std::nothrow_t&) noexcept;
[[nodiscard]] void* __cdecl operator new[](size_t _Size, std::align_val_t _Al);
[[nodiscard]] void* __cdecl operator new[](size_t _Size, std::align_val_t _Al,
                                           const std::nothrow_t&) noexcept;
void __cdecl operator delete(void* _Block, std::align_val_t _Al) noexcept;
void __cdecl operator delete(void* _Block, std::align_val_t _Al, const std::nothrow_t&) noexcept;
void __cdecl operator delete[](void* _Block, std::align_val_t _Al) noexcept;
void __cdecl operator delete[](void* _Block, std::align_val_t _Al, const std::nothrow_t&) noexcept;
void __cdecl operator delete(void* _Block, size_t _Size, std::align_val_t _Al) noexcept;
void __cdecl operator delete[](void* _Block, size_t _Size, std::align_val_t _Al) noexcept;

#ifndef __PLACEMENT_NEW_INLINE
#define __PLACEMENT_NEW_INLINE
// Allocates nothing and ignores the size: the caller provides storage that is large enough and
// suitably aligned. The guard macro avoids a second definition where another header has the same
// one.
[[nodiscard]] inline void* __cdecl operator new(size_t, void* _Where) noexcept {
    return _Where;
}
// Runs if the constructor throws during placement new; the storage belongs to the caller, so
// nothing is freed.
inline void __cdecl operator delete(void*, void*) noexcept {}
#endif
#ifndef __PLACEMENT_VEC_NEW_INLINE
#define __PLACEMENT_VEC_NEW_INLINE
[[nodiscard]] inline void* __cdecl operator new[](size_t, void* _Where) noexcept {
    return _Where;
}
inline void __cdecl operator delete[](void*, void*) noexcept {}
#endif
