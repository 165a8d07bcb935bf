// std::exception and the allocation exceptions in the layout of Microsoft's runtime: a vftable
// pointer, the message and whether the object owns a copy of it. vcruntime140.dll copies and
// frees the message, so an exception object crosses between this build's modules and those of
// Microsoft's compiler either way. libc++ takes these classes from here in this ABI.
#pragma once

#include <corecrt.h>

#pragma pack(push, 8)

extern "C" {
struct __std_exception_data {
    const char* _What;
    bool _DoFree;
};
__declspec(dllimport) void __cdecl __std_exception_copy(const __std_exception_data* _From,
                                                        __std_exception_data* _To);
__declspec(dllimport) void __cdecl __std_exception_destroy(__std_exception_data* _Data);
}

namespace std {

class exception {
  public:
    exception() noexcept : _Data() {}
    explicit exception(const char* const _Message) noexcept : _Data() {
        __std_exception_data _Init = {_Message, true};
        __std_exception_copy(&_Init, &_Data);
    }
    // A message that lives as long as the program: not copied.
    exception(const char* const _Message, int) noexcept : _Data() { _Data._What = _Message; }
    exception(const exception& _Other) noexcept : _Data() {
        __std_exception_copy(&_Other._Data, &_Data);
    }
    exception& operator=(const exception& _Other) noexcept {
        if (this != &_Other) {
            __std_exception_destroy(&_Data);
            __std_exception_copy(&_Other._Data, &_Data);
        }
        return *this;
    }
    virtual ~exception() noexcept { __std_exception_destroy(&_Data); }
    virtual const char* what() const { return _Data._What ? _Data._What : "Unknown exception"; }

  private:
    __std_exception_data _Data;
};

class bad_exception : public exception {
  public:
    bad_exception() noexcept : exception("bad exception", 1) {}
};

class bad_alloc : public exception {
  public:
    bad_alloc() noexcept : exception("bad allocation", 1) {}

  private:
    friend class bad_array_new_length;
    explicit bad_alloc(const char* const _Message) noexcept : exception(_Message, 1) {}
};

class bad_array_new_length : public bad_alloc {
  public:
    bad_array_new_length() noexcept : bad_alloc("bad array new length") {}
};

}  // namespace std

#pragma pack(pop)
