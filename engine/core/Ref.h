// Reference counting for engine objects. An object starts with one reference; create()
// functions hand that one to the autorelease pool, which drops it at the end of the frame,
// so an object that nobody retained by then is freed. Parents retain their children.
#pragma once

#include <memory>
#include <vector>

namespace engine {

class Ref {
public:
    Ref() = default;
    Ref(const Ref&) = delete;
    Ref& operator=(const Ref&) = delete;
    virtual ~Ref();

    void retain() { ++refCount_; }
    // Drops one reference; the object is deleted when none is left.
    void release();
    // Schedules one release for the end of the current frame.
    Ref* autorelease();
    int getReferenceCount() const { return refCount_; }

    // Liveness token shared with weak handles; it is cleared when the object dies.
    const std::shared_ptr<bool>& aliveToken();

private:
    int refCount_ = 1;
    std::shared_ptr<bool> alive_;
};

// The pool of pending releases, drained by the director after every frame.
class AutoreleasePool {
public:
    static void add(Ref* r);
    static void drain();
    static size_t size();
};

// A handle that reads as null once its object is gone. It never keeps the object alive.
template <class T>
class WeakHandle {
public:
    WeakHandle() = default;
    WeakHandle(T* obj) { reset(obj); }  // NOLINT: implicit, like a plain pointer field
    WeakHandle& operator=(T* obj) { reset(obj); return *this; }
    void reset(T* obj = nullptr) {
        ptr_ = obj;
        token_ = obj ? std::weak_ptr<bool>(obj->aliveToken()) : std::weak_ptr<bool>();
    }
    T* get() const {
        auto t = token_.lock();
        return (t && *t) ? ptr_ : nullptr;
    }
    T* operator->() const { return get(); }
    explicit operator bool() const { return get() != nullptr; }

private:
    T* ptr_ = nullptr;
    std::weak_ptr<bool> token_;
};

// Safe helper: retains `r` for the life of the guard.
class RefGuard {
public:
    explicit RefGuard(Ref* r) : r_(r) { if (r_) r_->retain(); }
    ~RefGuard() { if (r_) r_->release(); }
    RefGuard(const RefGuard&) = delete;
    RefGuard& operator=(const RefGuard&) = delete;
private:
    Ref* r_;
};

}  // namespace engine
