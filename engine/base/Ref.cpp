#include "engine/base/Ref.h"

#include <algorithm>
#include <cassert>

namespace eng {

namespace {

struct DeferredDeletions {
    int depth = 0;
    std::vector<Ref*> objects;
};

DeferredDeletions& deferredDeletions() {
    thread_local DeferredDeletions deletions;
    return deletions;
}

}  // namespace

Ref::~Ref() = default;

void Ref::retain() {
    assert(referenceCount_ > 0 && "retain of a released object");
    ++referenceCount_;
}

void Ref::release() {
    assert(referenceCount_ > 0 && "release of a released object");
    if (--referenceCount_ == 0) {
        DeferredDeletions& deferred = deferredDeletions();
        if (deferred.depth > 0) {
            deferred.objects.push_back(this);
        } else {
            delete this;
        }
    }
}

DeferredDeletionScope::DeferredDeletionScope() {
    ++deferredDeletions().depth;
}

DeferredDeletionScope::~DeferredDeletionScope() {
    DeferredDeletions& deferred = deferredDeletions();
    if (--deferred.depth > 0) {
        return;
    }
    // By index: a destructor may release more objects, which are destroyed at once now, or
    // open a scope of its own that defers into the same list.
    for (std::size_t i = 0; i < deferred.objects.size(); ++i) {
        delete deferred.objects[i];
    }
    deferred.objects.clear();
}

Ref* Ref::autorelease() {
    AutoreleasePool::shared().add(this);
    return this;
}

AutoreleasePool& AutoreleasePool::shared() {
    static AutoreleasePool pool;
    return pool;
}

void AutoreleasePool::add(Ref* object) {
    objects_.push_back(object);
}

void AutoreleasePool::drain() {
    // Swap first: a destructor may autorelease new objects, which belong to the next drain.
    draining_.swap(objects_);
    for (Ref* object : draining_) {
        object->release();
    }
    draining_.clear();
}

bool AutoreleasePool::contains(const Ref* object) const {
    return std::find(objects_.begin(), objects_.end(), object) != objects_.end();
}

}  // namespace eng
