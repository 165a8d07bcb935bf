// The host's dynamic array of plain values, with its storage in the host allocator so that
// an array filled by one module may be freed by another.
#ifndef KYHOST_ARRAY_H
#define KYHOST_ARRAY_H

#include <kyhost/allocator.h>

#include <cassert>
#include <climits>
#include <cstring>
#include <new>
#include <type_traits>

// Moves the elements of an array by copying their bytes: for trivially copyable T only.
template <class T>
class KyArrayMemCopyReallocator {
  public:
    static_assert(std::is_trivially_copyable<T>::value,
                  "KyArrayMemCopyReallocator moves elements by copying bytes");

    // Copies count elements from source into destination (the ranges do not overlap).
    static void reallocate(T* destination, const T* source, int count) {
        if (count > 0) {
            std::memcpy(static_cast<void*>(destination), static_cast<const void*>(source),
                        sizeof(T) * static_cast<unsigned int>(count));
        }
    }
};

// The most elements that a KyArray<T, R> holds: as many as the host allocator's largest
// block (UINT_MAX bytes) takes, at most INT_MAX. A specialisation may set a lower limit.
template <class T, class R>
struct KyArrayLimit {
    static constexpr int value = static_cast<int>(UINT_MAX / sizeof(T)) < INT_MAX
                                     ? static_cast<int>(UINT_MAX / sizeof(T))
                                     : INT_MAX;
};

// A growable array with value semantics. Storage comes from __kyMalloc and goes back through
// __kyFree; when no storage can be had, or the array holds as many elements as it can
// (KyArrayLimit), append and copying leave the array as it was (a copy comes out empty),
// which length() shows. Indices run from 0 to length() - 1.
template <class T, class R = KyArrayMemCopyReallocator<T>>
class KyArray {
  public:
    KyArray() noexcept = default;
    KyArray(const KyArray& other) { copyFrom(other); }
    KyArray(KyArray&& other) noexcept { take(other); }
    ~KyArray() { __kyFree(data_); }

    KyArray& operator=(const KyArray& other) {
        if (this != &other) {
            length_ = 0;
            copyFrom(other);
        }
        return *this;
    }
    KyArray& operator=(KyArray&& other) noexcept {
        if (this != &other) {
            __kyFree(data_);
            take(other);
        }
        return *this;
    }

    // Adds value at the end, growing the storage when needed; value may be an element of
    // this array. Adds nothing when the storage cannot grow.
    KyArray& append(const T& value) {
        const T copy = value;
        if (length_ == capacity_ && !grow()) {
            return *this;
        }
        new (data_ + length_) T(copy);
        ++length_;
        return *this;
    }

    int length() const { return length_; }
    bool isEmpty() const { return length_ == 0; }

    const T& operator[](int index) const {
        assert(index >= 0 && index < length_);
        return data_[index];
    }
    T& operator[](int index) {
        assert(index >= 0 && index < length_);
        return data_[index];
    }

    // The elements as one contiguous block of length() values (null while nothing is held).
    const T* asArrayPtr() const { return data_; }
    T* asArrayPtr() { return data_; }

  private:
    static constexpr int kMaxCapacity = KyArrayLimit<T, R>::value;

    // Makes room for more elements than the storage holds now: twice as many, at least 8,
    // at most kMaxCapacity. False when it holds kMaxCapacity already or no storage can be had.
    bool grow() {
        if (capacity_ >= kMaxCapacity) {
            return false;
        }
        const int wanted = capacity_ == 0                 ? 8
                           : capacity_ > kMaxCapacity / 2 ? kMaxCapacity
                                                          : capacity_ * 2;
        return reserve(wanted < kMaxCapacity ? wanted : kMaxCapacity);
    }

    // Makes room for at least capacity elements; false when the storage cannot grow.
    bool reserve(int capacity) {
        if (capacity <= capacity_) {
            return true;
        }
        if (capacity > kMaxCapacity) {
            return false;
        }
        void* block =
            __kyMalloc(static_cast<unsigned int>(sizeof(T)) * static_cast<unsigned int>(capacity));
        if (block == nullptr) {
            return false;
        }
        T* data = static_cast<T*>(block);
        R::reallocate(data, data_, length_);
        __kyFree(data_);
        data_ = data;
        capacity_ = capacity;
        return true;
    }

    void copyFrom(const KyArray& other) {
        if (reserve(other.length_)) {
            R::reallocate(data_, other.data_, other.length_);
            length_ = other.length_;
        }
    }

    void take(KyArray& other) noexcept {
        data_ = other.data_;
        length_ = other.length_;
        capacity_ = other.capacity_;
        other.data_ = nullptr;
        other.length_ = 0;
        other.capacity_ = 0;
    }

    T* data_ = nullptr;
    int length_ = 0;
    int capacity_ = 0;
};

#endif  // KYHOST_ARRAY_H
