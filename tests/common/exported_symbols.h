// The exported names of the library's functions that test programs look up at run time,
// in the compiler's C++ ABI: Microsoft's decoration, or the Itanium ABI's of g++, clang and
// MinGW.
#ifndef VELTO_TESTS_COMMON_EXPORTED_SYMBOLS_H
#define VELTO_TESTS_COMMON_EXPORTED_SYMBOLS_H

namespace velto_test {

#ifdef _MSC_VER
// KyDmComponent::rxInit(), desc(), cast(const KyRxObject*)
inline constexpr const char* kRxInitSymbol = "?rxInit@KyDmComponent@@SAXXZ";
inline constexpr const char* kDescSymbol = "?desc@KyDmComponent@@SAPEAVKyRxClass@@XZ";
inline constexpr const char* kCastSymbol = "?cast@KyDmComponent@@SAPEAV1@PEBVKyRxObject@@@Z";
// Velto::setLastDim(KyDbDimension*)
inline constexpr const char* kSetLastDimSymbol =
    "?setLastDim@Velto@@YA?AW4ErrorStatus@Torv@@PEAVKyDbDimension@@@Z";
// KyDmUnits::LoadStringA(int, char*&)
inline constexpr const char* kLoadStringSymbol = "?LoadStringA@KyDmUnits@@QEAA_NHAEAPEAD@Z";
#else
inline constexpr const char* kRxInitSymbol = "_ZN13KyDmComponent6rxInitEv";
inline constexpr const char* kDescSymbol = "_ZN13KyDmComponent4descEv";
inline constexpr const char* kCastSymbol = "_ZN13KyDmComponent4castEPK10KyRxObject";
inline constexpr const char* kSetLastDimSymbol = "_ZN5Velto10setLastDimEP13KyDbDimension";
inline constexpr const char* kLoadStringSymbol = "_ZN9KyDmUnits11LoadStringAEiRPc";
#endif

}  // namespace velto_test

#endif
