// Intrusive reference counting with a deferred-release pool.
//
// An object starts with one reference owned by whoever made it. `autorelease()` hands that
// reference to the release pool, which drops it when the frame ends; a parent node that keeps
// the object takes its own reference first. An object removed by its own action or call-back
// therefore lives until the end of the frame in which it was removed.
#pragma once

#include <cstdint>
#include <utility>
#include <vector>

namespace engine {

class Ref {
public:
    Ref() = default;
    Ref(const Ref&) = delete;
    Ref& operator=(const Ref&) = delete;
    virtual ~Ref() = default;

    void retain() { ++referenceCount_; }
    // Drops one reference and deletes the object when none is left.
    void release();
    // Hands one reference to the current release pool; returns this for chaining.
    Ref* autorelease();

    uint32_t referenceCount() const { return referenceCount_; }

private:
    uint32_t referenceCount_ = 1;
};

// Holds references until `drain()`, which the director calls at the end of every frame.
class ReleasePool {
public:
    static ReleasePool& shared();

    void add(Ref* object) { pending_.push_back(object); }
    // Releases everything added so far, including objects added while draining.
    void drain();

private:
    std::vector<Ref*> pending_;
    std::vector<Ref*> draining_;
};

// Owning smart pointer over an intrusively counted object.
template <typename T>
class RefPtr {
public:
    RefPtr() = default;
    RefPtr(std::nullptr_t) {}
    // Takes a new reference to `p`.
    explicit RefPtr(T* p) : p_(p) { if (p_) p_->retain(); }
    RefPtr(const RefPtr& o) : p_(o.p_) { if (p_) p_->retain(); }
    RefPtr(RefPtr&& o) noexcept : p_(std::exchange(o.p_, nullptr)) {}
    template <typename U>
    RefPtr(const RefPtr<U>& o) : p_(o.get()) { if (p_) p_->retain(); }
    ~RefPtr() { if (p_) p_->release(); }

    RefPtr& operator=(RefPtr o) noexcept { std::swap(p_, o.p_); return *this; }

    // Adopts the creator's reference of a freshly made object instead of adding one.
    static RefPtr adopt(T* p) { RefPtr r; r.p_ = p; return r; }

    T* get() const { return p_; }
    T* operator->() const { return p_; }
    T& operator*() const { return *p_; }
    explicit operator bool() const { return p_ != nullptr; }
    bool operator==(const RefPtr& o) const { return p_ == o.p_; }
    bool operator==(const T* o) const { return p_ == o; }

private:
    T* p_ = nullptr;
};

// Makes a new object whose creator reference goes to the release pool, as every factory does.
template <typename T, typename... Args>
T* makeAutoreleased(Args&&... args) {
    T* object = new T(std::forward<Args>(args)...);
    object->autorelease();
    return object;
}

}  // namespace engine
