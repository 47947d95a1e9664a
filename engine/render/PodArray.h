// A growable array of plain values (vertices, indices) for a frame's draw list. Unlike
// std::vector it can hand out room for n new elements without initialising them, so a quad is
// written in place with one capacity check instead of one per vertex and index. Memory comes
// from the global operator new, so allocation counts still see it.
#pragma once

#include <cstddef>
#include <cstring>
#include <new>
#include <type_traits>
#include <utility>

#include "engine/core/Types.h"

namespace engine {

template <typename T>
class PodArray {
    static_assert(std::is_trivially_copyable_v<T>, "PodArray holds plain values only");

public:
    PodArray() = default;
    PodArray(const PodArray& o) { assign(o.data_, o.size_); }
    PodArray(PodArray&& o) noexcept { swap(o); }
    PodArray& operator=(const PodArray& o) {
        if (this != &o) assign(o.data_, o.size_);
        return *this;
    }
    PodArray& operator=(PodArray&& o) noexcept {
        swap(o);
        return *this;
    }
    ~PodArray() { ::operator delete(data_); }

    size_t size() const { return size_; }
    size_t capacity() const { return capacity_; }
    bool empty() const { return size_ == 0; }
    T* data() { return data_; }
    const T* data() const { return data_; }
    T* begin() { return data_; }
    T* end() { return data_ + size_; }
    const T* begin() const { return data_; }
    const T* end() const { return data_ + size_; }
    T& operator[](size_t i) { return data_[i]; }
    const T& operator[](size_t i) const { return data_[i]; }
    T& back() { return data_[size_ - 1]; }

    void clear() { size_ = 0; }
    // Keeps the first n elements (no more than there are).
    void truncate(size_t n) {
        if (n < size_) size_ = n;
    }
    void reserve(size_t n) {
        if (n <= capacity_) return;
        T* fresh = static_cast<T*>(::operator new(n * sizeof(T)));
        if (size_) std::memcpy(fresh, data_, size_ * sizeof(T));
        ::operator delete(data_);
        data_ = fresh;
        capacity_ = n;
    }
    // Room for n more elements at the end, left uninitialised for the caller to fill.
    ENGINE_ALWAYS_INLINE T* grow(size_t n) {
        if (size_ + n > capacity_) reserve(2 * capacity_ > size_ + n ? 2 * capacity_ : size_ + n + 32);
        T* p = data_ + size_;
        size_ += n;
        return p;
    }
    // Room for n more elements (amortised growth), so that many grow_reserved calls follow.
    void ensureRoom(size_t n) {
        if (size_ + n > capacity_) reserve(2 * capacity_ > size_ + n ? 2 * capacity_ : size_ + n + 32);
    }
    // grow() where ensureRoom() already made the room: no capacity check.
    ENGINE_ALWAYS_INLINE T* growReserved(size_t n) {
        T* p = data_ + size_;
        size_ += n;
        return p;
    }
    void push_back(const T& v) { *grow(1) = v; }
    void append(const T* first, const T* last) {
        const size_t n = static_cast<size_t>(last - first);
        if (n) std::memcpy(grow(n), first, n * sizeof(T));
    }
    void swap(PodArray& o) noexcept {
        std::swap(data_, o.data_);
        std::swap(size_, o.size_);
        std::swap(capacity_, o.capacity_);
    }
    bool operator==(const PodArray& o) const {
        return size_ == o.size_ && (size_ == 0 || std::memcmp(data_, o.data_, size_ * sizeof(T)) == 0);
    }

private:
    void assign(const T* src, size_t n) {
        size_ = 0;
        reserve(n);
        if (n) std::memcpy(data_, src, n * sizeof(T));
        size_ = n;
    }

    T* data_ = nullptr;
    size_t size_ = 0, capacity_ = 0;  // in elements
};

}  // namespace engine
