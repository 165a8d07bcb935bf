// Wine's math.h, with what libc++'s <cmath> needs besides: the functions of ucrtbase.dll that
// Wine does not declare, and the long double functions, inline over the double ones, as in
// Microsoft's headers (long double is double in this ABI).
#pragma once

#include_next <math.h>

#ifdef __cplusplus
extern "C" {
#endif
// The inline functions further down call erfc, fma and nan by their double forms, so these
// declarations must come before them.
__declspec(dllimport) double __cdecl erfc(double _X);
__declspec(dllimport) float __cdecl erfcf(float _X);
__declspec(dllimport) double __cdecl fma(double _X, double _Y, double _Z);
__declspec(dllimport) float __cdecl fmaf(float _X, float _Y, float _Z);
__declspec(dllimport) double __cdecl nan(const char* _Tag);
__declspec(dllimport) float __cdecl nanf(const char* _Tag);
// The direction is a long double even in the float form. A float argument could not hold a target
// such as 1 + 2^-40, which would round to 1.
__declspec(dllimport) double __cdecl nexttoward(double _X, long double _Y);
__declspec(dllimport) float __cdecl nexttowardf(float _X, long double _Y);
#ifdef __cplusplus
}

// name##l over name, for the functions of one or two arguments.
#define _VELTO_MSABI_LONG_DOUBLE_1(name)                 \
    inline long double __cdecl name##l(long double _X) { \
        return name(static_cast<double>(_X));            \
    }
// Both casts choose the double function. In C++ long double stays a distinct type even where it
// has double's format, so without them a long double overload could be picked, and one that calls
// name##l would recurse without end.
#define _VELTO_MSABI_LONG_DOUBLE_2(name)                                 \
    inline long double __cdecl name##l(long double _X, long double _Y) { \
        return name(static_cast<double>(_X), static_cast<double>(_Y));   \
    }
// Each use pastes an l to the name: acos defines acosl, which calls acos. The name must already be
// declared here, by Wine's header or the imports above. Only functions whose arguments and result
// are all floating point fit the macros; those with int, long or pointer types are written out
// below.
_VELTO_MSABI_LONG_DOUBLE_1(acos)
_VELTO_MSABI_LONG_DOUBLE_1(asin)
_VELTO_MSABI_LONG_DOUBLE_1(atan)
_VELTO_MSABI_LONG_DOUBLE_1(ceil)
_VELTO_MSABI_LONG_DOUBLE_1(cos)
_VELTO_MSABI_LONG_DOUBLE_1(cosh)
_VELTO_MSABI_LONG_DOUBLE_1(exp)
_VELTO_MSABI_LONG_DOUBLE_1(fabs)
_VELTO_MSABI_LONG_DOUBLE_1(floor)
_VELTO_MSABI_LONG_DOUBLE_1(log)
_VELTO_MSABI_LONG_DOUBLE_1(log10)
_VELTO_MSABI_LONG_DOUBLE_1(sin)
_VELTO_MSABI_LONG_DOUBLE_1(sinh)
_VELTO_MSABI_LONG_DOUBLE_1(sqrt)
_VELTO_MSABI_LONG_DOUBLE_1(tan)
_VELTO_MSABI_LONG_DOUBLE_1(tanh)
_VELTO_MSABI_LONG_DOUBLE_1(acosh)
_VELTO_MSABI_LONG_DOUBLE_1(asinh)
_VELTO_MSABI_LONG_DOUBLE_1(atanh)
_VELTO_MSABI_LONG_DOUBLE_1(cbrt)
_VELTO_MSABI_LONG_DOUBLE_1(erf)
_VELTO_MSABI_LONG_DOUBLE_1(erfc)
_VELTO_MSABI_LONG_DOUBLE_1(exp2)
_VELTO_MSABI_LONG_DOUBLE_1(expm1)
_VELTO_MSABI_LONG_DOUBLE_1(lgamma)
_VELTO_MSABI_LONG_DOUBLE_1(log1p)
_VELTO_MSABI_LONG_DOUBLE_1(log2)
_VELTO_MSABI_LONG_DOUBLE_1(logb)
_VELTO_MSABI_LONG_DOUBLE_1(nearbyint)
_VELTO_MSABI_LONG_DOUBLE_1(rint)
_VELTO_MSABI_LONG_DOUBLE_1(round)
_VELTO_MSABI_LONG_DOUBLE_1(tgamma)
_VELTO_MSABI_LONG_DOUBLE_1(trunc)
_VELTO_MSABI_LONG_DOUBLE_2(atan2)
_VELTO_MSABI_LONG_DOUBLE_2(fmod)
_VELTO_MSABI_LONG_DOUBLE_2(pow)
_VELTO_MSABI_LONG_DOUBLE_2(copysign)
_VELTO_MSABI_LONG_DOUBLE_2(fdim)
_VELTO_MSABI_LONG_DOUBLE_2(fmax)
_VELTO_MSABI_LONG_DOUBLE_2(fmin)
_VELTO_MSABI_LONG_DOUBLE_2(hypot)
_VELTO_MSABI_LONG_DOUBLE_2(nextafter)
_VELTO_MSABI_LONG_DOUBLE_2(remainder)
#undef _VELTO_MSABI_LONG_DOUBLE_1
#undef _VELTO_MSABI_LONG_DOUBLE_2

inline long double __cdecl fmal(long double _X, long double _Y, long double _Z) {
    // The product must not be rounded before the addition, so this cannot be written as _X * _Y +
    // _Z: for 1 + 2^-52, 1 - 2^-52 and -1, fma gives -2^-104, while a separately rounded product
    // gives 0.
    return fma(static_cast<double>(_X), static_cast<double>(_Y), static_cast<double>(_Z));
}
inline long double __cdecl frexpl(long double _X, int* _Exponent) {
    // The result lies in [0.5, 1) in magnitude, or is zero: 8 gives 0.5 with exponent 4.
    return frexp(static_cast<double>(_X), _Exponent);
}
inline long double __cdecl ldexpl(long double _X, int _Exponent) {
    return ldexp(static_cast<double>(_X), _Exponent);
}
inline long double __cdecl modfl(long double _X, long double* _Whole) {
    // modf writes through a double*, and a long double* does not convert to one, so the whole part
    // passes through a local. Both parts keep the argument's sign: -3.25 gives -3 and -0.25.
    double _Part = 0;
    const double _Fraction = modf(static_cast<double>(_X), &_Part);
    *_Whole = _Part;
    return _Fraction;
}
inline long double __cdecl remquol(long double _X, long double _Y, int* _Quotient) {
    // The quotient is rounded to nearest, not truncated: 7 and 4 give quotient 2 and remainder -1.
    // Only its sign and low bits are guaranteed.
    return remquo(static_cast<double>(_X), static_cast<double>(_Y), _Quotient);
}
inline long double __cdecl scalbnl(long double _X, int _Exponent) {
    return scalbn(static_cast<double>(_X), _Exponent);
}
inline long double __cdecl scalblnl(long double _X, long _Exponent) {
    // long has 32 bits on Windows, so this takes no wider exponents than scalbnl.
    return scalbln(static_cast<double>(_X), _Exponent);
}
inline int __cdecl ilogbl(long double _X) {
    // The exponent comes back as an int: 10 gives 3, as 10 is 1.25 * 2^3.
    return ilogb(static_cast<double>(_X));
}
inline long __cdecl lrintl(long double _X) {
    // Rounds by the current rounding mode, so 2.5 gives 2 by default. Results beyond 32 bits need
    // llrintl.
    return lrint(static_cast<double>(_X));
}
inline long long __cdecl llrintl(long double _X) {
    return llrint(static_cast<double>(_X));
}
inline long __cdecl lroundl(long double _X) {
    // Halves go away from zero whatever the rounding mode: 2.5 gives 3 and -2.5 gives -3.
    return lround(static_cast<double>(_X));
}
inline long long __cdecl llroundl(long double _X) {
    return llround(static_cast<double>(_X));
}
inline long double __cdecl nanl(const char* _Tag) {
    return nan(_Tag);
}
inline long double __cdecl nexttowardl(long double _X, long double _Y) {
    // nextafter is enough because the target loses nothing when cast to double.
    return nextafter(static_cast<double>(_X), static_cast<double>(_Y));
}
#endif
