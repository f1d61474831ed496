// Intrusive reference counting: a Ref base and the RefPtr that holds it.
#pragma once

#include <cstddef>
#include <utility>

#include "engine/SmallPool.h"

namespace ph {

class Ref {
  public:
    Ref(const Ref&) = delete;
    Ref& operator=(const Ref&) = delete;

    // Nodes and actions come and go by the hundred in one frame: their blocks are pooled.
    static void* operator new(std::size_t bytes) { return smallAlloc(bytes); }
    static void operator delete(void* p, std::size_t bytes) { smallFree(p, bytes); }

    void retain() { ++refs_; }
    void release() {
        if (--refs_ == 0) delete this;
    }

  protected:
    Ref() = default;
    virtual ~Ref() = default;

  private:
    int refs_ = 0;
};

// Owning pointer. Converting a temporary RefPtr to a raw pointer is refused at compile time,
// since the object would die with the temporary.
template <class T>
class RefPtr {
  public:
    RefPtr() = default;
    RefPtr(std::nullptr_t) {}
    RefPtr(T* p) : p_(p) {
        if (p_) p_->retain();
    }
    RefPtr(const RefPtr& o) : RefPtr(o.p_) {}
    RefPtr(RefPtr&& o) noexcept : p_(std::exchange(o.p_, nullptr)) {}
    template <class U>
    RefPtr(const RefPtr<U>& o) : RefPtr(static_cast<T*>(o.get())) {}
    template <class U>
    RefPtr(RefPtr<U>&& o) noexcept : p_(static_cast<T*>(o.detach())) {}
    ~RefPtr() {
        if (p_) p_->release();
    }
    RefPtr& operator=(RefPtr o) noexcept {
        std::swap(p_, o.p_);
        return *this;
    }

    T* get() const { return p_; }
    T* operator->() const { return p_; }
    T& operator*() const { return *p_; }
    explicit operator bool() const { return p_ != nullptr; }
    operator T*() const& { return p_; }
    operator T*() const&& = delete;
    T* detach() { return std::exchange(p_, nullptr); }

    friend bool operator==(const RefPtr& a, std::nullptr_t) { return a.p_ == nullptr; }
    friend bool operator==(const RefPtr& a, const RefPtr& b) { return a.p_ == b.p_; }

  private:
    T* p_ = nullptr;
};

}  // namespace ph
