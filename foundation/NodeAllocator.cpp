#include "foundation/NodeAllocator.h"

#include <new>

#if defined(__SANITIZE_ADDRESS__)
#define LL_NODE_POOL 0
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define LL_NODE_POOL 0
#endif
#endif
#ifndef LL_NODE_POOL
#define LL_NODE_POOL 1
#endif

namespace LL {

#if LL_NODE_POOL

namespace {

constexpr std::size_t kGranule = 16;  // the heap's alignment, kept by every pooled block
constexpr std::size_t kSizeClasses = NodeAllocator::kLargestPooled / kGranule;
constexpr std::size_t kSlabBytes = 64 * 1024;

struct FreeBlock {
    FreeBlock* next;
};

// One per thread, so that no lock is taken. A block freed on another thread than the one
// that made it simply joins that thread's list. Nothing here has a destructor and slabs are
// never given back: nodes of static trees may be freed at exit, after thread-local objects
// with destructors are gone.
struct Pool {
    FreeBlock* free[kSizeClasses];
    char* slabNext;
    char* slabEnd;
};

thread_local Pool pool;

std::size_t sizeClass(std::size_t size) {
    return (size + kGranule - 1) / kGranule - 1;
}

void* carve(std::size_t bytes) {
    if (static_cast<std::size_t>(pool.slabEnd - pool.slabNext) < bytes) {
        // What is left of the old slab is smaller than a block of this size and stays unused.
        pool.slabNext = static_cast<char*>(::operator new(kSlabBytes));
        pool.slabEnd = pool.slabNext + kSlabBytes;
    }
    void* block = pool.slabNext;
    pool.slabNext += bytes;
    return block;
}

}  // namespace

void* NodeAllocator::allocate(std::size_t size) {
    if (size == 0 || size > kLargestPooled) {
        return ::operator new(size);
    }
    const std::size_t index = sizeClass(size);
    FreeBlock* block = pool.free[index];
    if (block == nullptr) {
        return carve((index + 1) * kGranule);
    }
    pool.free[index] = block->next;
    return block;
}

void NodeAllocator::deallocate(void* block, std::size_t size) noexcept {
    if (block == nullptr) {
        return;
    }
    if (size == 0 || size > kLargestPooled) {
        ::operator delete(block);
        return;
    }
    const std::size_t index = sizeClass(size);
    auto* freed = static_cast<FreeBlock*>(block);
    freed->next = pool.free[index];
    pool.free[index] = freed;
}

#else

void* NodeAllocator::allocate(std::size_t size) {
    return ::operator new(size);
}

void NodeAllocator::deallocate(void* block, std::size_t /*size*/) noexcept {
    ::operator delete(block);
}

#endif

}  // namespace LL
