// Wine's math.h, with what libc++'s <cmath> needs besides: the functions of ucrtbase.dll that
// Wine does not declare, and the long double functions, inline over the double ones, as in
// Microsoft's headers (long double is double in this ABI).
#pragma once

#include_next <math.h>

#ifdef __cplusplus
extern "C" {
#endif
__declspec(dllimport) double __cdecl erfc(double _X);
__declspec(dllimport) float __cdecl erfcf(float _X);
__declspec(dllimport) double __cdecl fma(double _X, double _Y, double _Z);
__declspec(dllimport) float __cdecl fmaf(float _X, float _Y, float _Z);
__declspec(dllimport) double __cdecl nan(const char* _Tag);
__declspec(dllimport) float __cdecl nanf(const char* _Tag);
__declspec(dllimport) double __cdecl nexttoward(double _X, long double _Y);
__declspec(dllimport) float __cdecl nexttowardf(float _X, long double _Y);
#ifdef __cplusplus
}

inline long double __cdecl acosl(long double _X) {
    return acos(static_cast<double>(_X));
}
inline long double __cdecl asinl(long double _X) {
    return asin(static_cast<double>(_X));
}
inline long double __cdecl atanl(long double _X) {
    return atan(static_cast<double>(_X));
}
inline long double __cdecl ceill(long double _X) {
    return ceil(static_cast<double>(_X));
}
inline long double __cdecl cosl(long double _X) {
    return cos(static_cast<double>(_X));
}
inline long double __cdecl coshl(long double _X) {
    return cosh(static_cast<double>(_X));
}
inline long double __cdecl expl(long double _X) {
    return exp(static_cast<double>(_X));
}
inline long double __cdecl fabsl(long double _X) {
    return fabs(static_cast<double>(_X));
}
inline long double __cdecl floorl(long double _X) {
    return floor(static_cast<double>(_X));
}
inline long double __cdecl logl(long double _X) {
    return log(static_cast<double>(_X));
}
inline long double __cdecl log10l(long double _X) {
    return log10(static_cast<double>(_X));
}
inline long double __cdecl sinl(long double _X) {
    return sin(static_cast<double>(_X));
}
inline long double __cdecl sinhl(long double _X) {
    return sinh(static_cast<double>(_X));
}
inline long double __cdecl sqrtl(long double _X) {
    return sqrt(static_cast<double>(_X));
}
inline long double __cdecl tanl(long double _X) {
    return tan(static_cast<double>(_X));
}
inline long double __cdecl tanhl(long double _X) {
    return tanh(static_cast<double>(_X));
}
inline long double __cdecl acoshl(long double _X) {
    return acosh(static_cast<double>(_X));
}
inline long double __cdecl asinhl(long double _X) {
    return asinh(static_cast<double>(_X));
}
inline long double __cdecl atanhl(long double _X) {
    return atanh(static_cast<double>(_X));
}
inline long double __cdecl cbrtl(long double _X) {
    return cbrt(static_cast<double>(_X));
}
inline long double __cdecl erfl(long double _X) {
    return erf(static_cast<double>(_X));
}
inline long double __cdecl erfcl(long double _X) {
    return erfc(static_cast<double>(_X));
}
inline long double __cdecl exp2l(long double _X) {
    return exp2(static_cast<double>(_X));
}
inline long double __cdecl expm1l(long double _X) {
    return expm1(static_cast<double>(_X));
}
inline long double __cdecl lgammal(long double _X) {
    return lgamma(static_cast<double>(_X));
}
inline long double __cdecl log1pl(long double _X) {
    return log1p(static_cast<double>(_X));
}
inline long double __cdecl log2l(long double _X) {
    return log2(static_cast<double>(_X));
}
inline long double __cdecl logbl(long double _X) {
    return logb(static_cast<double>(_X));
}
inline long double __cdecl nearbyintl(long double _X) {
    return nearbyint(static_cast<double>(_X));
}
inline long double __cdecl rintl(long double _X) {
    return rint(static_cast<double>(_X));
}
inline long double __cdecl roundl(long double _X) {
    return round(static_cast<double>(_X));
}
inline long double __cdecl tgammal(long double _X) {
    return tgamma(static_cast<double>(_X));
}
inline long double __cdecl truncl(long double _X) {
    return trunc(static_cast<double>(_X));
}
inline long double __cdecl atan2l(long double _X, long double _Y) {
    return atan2(static_cast<double>(_X), static_cast<double>(_Y));
}
inline long double __cdecl fmodl(long double _X, long double _Y) {
    return fmod(static_cast<double>(_X), static_cast<double>(_Y));
}
inline long double __cdecl powl(long double _X, long double _Y) {
    return pow(static_cast<double>(_X), static_cast<double>(_Y));
}
inline long double __cdecl copysignl(long double _X, long double _Y) {
    return copysign(static_cast<double>(_X), static_cast<double>(_Y));
}
inline long double __cdecl fdiml(long double _X, long double _Y) {
    return fdim(static_cast<double>(_X), static_cast<double>(_Y));
}
inline long double __cdecl fmaxl(long double _X, long double _Y) {
    return fmax(static_cast<double>(_X), static_cast<double>(_Y));
}
inline long double __cdecl fminl(long double _X, long double _Y) {
    return fmin(static_cast<double>(_X), static_cast<double>(_Y));
}
inline long double __cdecl hypotl(long double _X, long double _Y) {
    return hypot(static_cast<double>(_X), static_cast<double>(_Y));
}
inline long double __cdecl nextafterl(long double _X, long double _Y) {
    return nextafter(static_cast<double>(_X), static_cast<double>(_Y));
}
inline long double __cdecl remainderl(long double _X, long double _Y) {
    return remainder(static_cast<double>(_X), static_cast<double>(_Y));
}
inline long double __cdecl fmal(long double _X, long double _Y, long double _Z) {
    return fma(static_cast<double>(_X), static_cast<double>(_Y), static_cast<double>(_Z));
}
inline long double __cdecl frexpl(long double _X, int* _Exponent) {
    return frexp(static_cast<double>(_X), _Exponent);
}
inline long double __cdecl ldexpl(long double _X, int _Exponent) {
    return ldexp(static_cast<double>(_X), _Exponent);
}
inline long double __cdecl modfl(long double _X, long double* _Whole) {
    double _Part = 0;
    const double _Fraction = modf(static_cast<double>(_X), &_Part);
    *_Whole = _Part;
    return _Fraction;
}
inline long double __cdecl remquol(long double _X, long double _Y, int* _Quotient) {
    return remquo(static_cast<double>(_X), static_cast<double>(_Y), _Quotient);
}
inline long double __cdecl scalbnl(long double _X, int _Exponent) {
    return scalbn(static_cast<double>(_X), _Exponent);
}
inline long double __cdecl scalblnl(long double _X, long _Exponent) {
    return scalbln(static_cast<double>(_X), _Exponent);
}
inline int __cdecl ilogbl(long double _X) {
    return ilogb(static_cast<double>(_X));
}
inline long __cdecl lrintl(long double _X) {
    return lrint(static_cast<double>(_X));
}
inline long long __cdecl llrintl(long double _X) {
    return llrint(static_cast<double>(_X));
}
inline long __cdecl lroundl(long double _X) {
    return lround(static_cast<double>(_X));
}
inline long long __cdecl llroundl(long double _X) {
    return llround(static_cast<double>(_X));
}
inline long double __cdecl nanl(const char* _Tag) {
    return nan(_Tag);
}
inline long double __cdecl nexttowardl(long double _X, long double _Y) {
    return nextafter(static_cast<double>(_X), static_cast<double>(_Y));
}
#endif
