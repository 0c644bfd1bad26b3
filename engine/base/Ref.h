#pragma once

#include <cstddef>
#include <new>
#include <utility>
#include <vector>

namespace eng {

// Intrusive reference counting. A new object starts with one reference owned by its creator;
// `autorelease()` hands that reference to the pool, which drops it at the end of the frame.
class Ref {
public:
    Ref(const Ref&) = delete;
    Ref& operator=(const Ref&) = delete;
    virtual ~Ref();

    void retain();
    void release();
    Ref* autorelease();
    unsigned getReferenceCount() const { return referenceCount_; }

protected:
    Ref() = default;

private:
    unsigned referenceCount_ = 1;
};

// While a scope is alive on a thread, an object of that thread whose last reference goes is
// destroyed when the outermost scope ends instead of at once. The action manager steps actions
// under one, so an action that removes its own node (or its own node's actions) returns into
// live objects without retaining anything per frame.
class DeferredDeletionScope {
public:
    DeferredDeletionScope();
    ~DeferredDeletionScope();
    DeferredDeletionScope(const DeferredDeletionScope&) = delete;
    DeferredDeletionScope& operator=(const DeferredDeletionScope&) = delete;
};

// The one pool of the process. Drained by the director at the end of every frame, and by
// tests whenever they want autoreleased objects gone.
class AutoreleasePool {
public:
    static AutoreleasePool& shared();

    void add(Ref* object);
    // Releases everything added before the call; objects autoreleased while draining stay
    // for the next drain.
    void drain();
    bool contains(const Ref* object) const;
    std::size_t size() const { return objects_.size(); }

private:
    std::vector<Ref*> objects_;
    std::vector<Ref*> draining_;
};

// Runs the usual creation protocol: construct without throwing, `init(args...)`, autorelease.
// Answers null when allocation or `init` fails.
template <class T, class... Args>
T* createObject(Args&&... args) {
    T* object = new (std::nothrow) T();
    if (object == nullptr) {
        return nullptr;
    }
    if (!object->init(std::forward<Args>(args)...)) {
        delete object;
        return nullptr;
    }
    object->autorelease();
    return object;
}

// The same protocol with a named initialiser: `createObjectWith(&Sprite::initWithFile, name)`.
template <class T, class... Params, class... Args>
T* createObjectWith(bool (T::*initializer)(Params...), Args&&... args) {
    T* object = new (std::nothrow) T();
    if (object == nullptr) {
        return nullptr;
    }
    if (!(object->*initializer)(std::forward<Args>(args)...)) {
        delete object;
        return nullptr;
    }
    object->autorelease();
    return object;
}

// Owning handle: retains what it is given, releases on reset and destruction.
template <class T>
class RefPtr {
public:
    RefPtr() = default;
    RefPtr(std::nullptr_t) {}
    RefPtr(T* object) : object_(object) {
        if (object_ != nullptr) {
            object_->retain();
        }
    }
    RefPtr(const RefPtr& other) : RefPtr(other.object_) {}
    RefPtr(RefPtr&& other) noexcept : object_(std::exchange(other.object_, nullptr)) {}
    template <class U>
    RefPtr(const RefPtr<U>& other) : RefPtr(other.get()) {}
    ~RefPtr() { reset(); }

    // Takes over a reference the caller already owns (the result of a `new...` function)
    // without adding one.
    static RefPtr adopt(T* object) {
        RefPtr handle;
        handle.object_ = object;
        return handle;
    }

    RefPtr& operator=(const RefPtr& other) {
        RefPtr copy(other);
        swap(copy);
        return *this;
    }
    RefPtr& operator=(RefPtr&& other) noexcept {
        RefPtr moved(std::move(other));
        swap(moved);
        return *this;
    }
    RefPtr& operator=(T* object) {
        RefPtr copy(object);
        swap(copy);
        return *this;
    }

    void reset() {
        if (T* old = std::exchange(object_, nullptr)) {
            old->release();
        }
    }
    void swap(RefPtr& other) noexcept { std::swap(object_, other.object_); }

    T* get() const { return object_; }
    T* operator->() const { return object_; }
    T& operator*() const { return *object_; }
    explicit operator bool() const { return object_ != nullptr; }
    bool operator==(const RefPtr& other) const = default;
    bool operator==(const T* other) const { return object_ == other; }

private:
    T* object_ = nullptr;
};

// A vector that holds one reference to each element.
template <class T>
class RefVector {
public:
    RefVector() = default;
    RefVector(const RefVector& other) : items_(other.items_) {}
    RefVector& operator=(const RefVector& other) = default;
    RefVector(RefVector&&) noexcept = default;
    RefVector& operator=(RefVector&&) noexcept = default;

    void pushBack(T* object) { items_.emplace_back(object); }
    void insert(std::size_t index, T* object) {
        items_.insert(items_.begin() + static_cast<std::ptrdiff_t>(index), RefPtr<T>(object));
    }
    void erase(std::size_t index) {
        items_.erase(items_.begin() + static_cast<std::ptrdiff_t>(index));
    }
    bool eraseObject(const T* object) {
        for (std::size_t i = 0; i < items_.size(); ++i) {
            if (items_[i].get() == object) {
                erase(i);
                return true;
            }
        }
        return false;
    }
    void swap(std::size_t first, std::size_t second) { items_[first].swap(items_[second]); }
    void clear() { items_.clear(); }
    bool contains(const T* object) const { return indexOf(object) != npos; }
    std::size_t indexOf(const T* object) const {
        for (std::size_t i = 0; i < items_.size(); ++i) {
            if (items_[i].get() == object) {
                return i;
            }
        }
        return npos;
    }

    T* at(std::size_t index) const { return items_.at(index).get(); }
    T* operator[](std::size_t index) const { return items_[index].get(); }
    T* front() const { return items_.front().get(); }
    T* back() const { return items_.back().get(); }
    std::size_t size() const { return items_.size(); }
    bool empty() const { return items_.empty(); }

    // Plain pointers, for iterating over a snapshot while the vector may change.
    std::vector<T*> snapshot() const {
        std::vector<T*> result;
        result.reserve(items_.size());
        for (const auto& item : items_) {
            result.push_back(item.get());
        }
        return result;
    }

    auto begin() const { return items_.begin(); }
    auto end() const { return items_.end(); }
    auto begin() { return items_.begin(); }
    auto end() { return items_.end(); }

    static constexpr std::size_t npos = static_cast<std::size_t>(-1);

private:
    std::vector<RefPtr<T>> items_;
};

}  // namespace eng
