// Hints that keep the common path of a query short: the branch it takes most, functions kept
// out of line so that the common path needs no stack frame, and ones always inlined into it.
#ifndef VELTO_SUPPORT_BRANCH_HINTS_H
#define VELTO_SUPPORT_BRANCH_HINTS_H

#if defined(__GNUC__) || defined(__clang__)
#define VELTO_LIKELY(condition) __builtin_expect(static_cast<bool>(condition), 1)
#define VELTO_NOINLINE __attribute__((noinline))
#define VELTO_ALWAYS_INLINE inline __attribute__((always_inline))
#elif defined(_MSC_VER)
#define VELTO_LIKELY(condition) (condition)
#define VELTO_NOINLINE __declspec(noinline)
// __forceinline warns (C4714, an error under /WX) where it cannot inline: a hint only.
#define VELTO_ALWAYS_INLINE inline
#else
#define VELTO_LIKELY(condition) (condition)
#define VELTO_NOINLINE
#define VELTO_ALWAYS_INLINE inline
#endif

#endif  // VELTO_SUPPORT_BRANCH_HINTS_H
