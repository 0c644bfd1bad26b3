#pragma once

#include <cstddef>

namespace LL {

// Storage for the nodes of data trees and their child lists. A document is thousands of small
// blocks made together and freed together; taken from the general heap one by one they cost
// more than reading the text (and a heap that merges and trims them on every large request
// costs more again). Blocks of up to `kLargestPooled` bytes come from large slabs, and a
// freed block waits on its thread's list for the next block of its size: memory once used
// for nodes stays with the nodes. Larger blocks go to the general heap.
//
// Sanitizer builds take every block from the general heap, so that use after free and leaks
// of nodes stay visible.
class NodeAllocator {
public:
    static constexpr std::size_t kLargestPooled = 128;

    static void* allocate(std::size_t size);
    // `size` is the size that was asked for when the block was allocated.
    static void deallocate(void* block, std::size_t size) noexcept;
};

// A standard allocator over `NodeAllocator`, for the containers' child lists.
template <class T>
struct NodeListAllocator {
    using value_type = T;

    NodeListAllocator() = default;
    template <class U>
    NodeListAllocator(const NodeListAllocator<U>&) noexcept {}

    T* allocate(std::size_t count) {
        return static_cast<T*>(NodeAllocator::allocate(count * sizeof(T)));
    }
    void deallocate(T* block, std::size_t count) noexcept {
        NodeAllocator::deallocate(block, count * sizeof(T));
    }

    template <class U>
    bool operator==(const NodeListAllocator<U>&) const noexcept {
        return true;
    }
};

}  // namespace LL
