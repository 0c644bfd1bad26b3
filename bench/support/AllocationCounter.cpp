/*
 * Replaces the global operator new and delete of the program it is linked into, so that heap
 * allocations can be counted. The forms of new lead to two helpers, one plain and one aligned,
 * which raise a shared counter and take the memory from the C library. The forms of delete hand it
 * back with free and leave the counter alone, so it is a running total and callers measure a
 * stretch of work by subtracting two readings.
 */
#include "bench/support/AllocationCounter.h"

#include <atomic>
#include <cstdlib>
#include <new>

namespace {

// Constant initialisation makes the counter ready before any static constructor in the program can
// allocate.
std::atomic<long> gAllocations{0};

// The count goes up before malloc is tried, so a failed request is counted too. Relaxed order is
// enough because the number guards no other data.
void* countedAllocation(std::size_t size) {
    gAllocations.fetch_add(1, std::memory_order_relaxed);
    // malloc(0) may return null, which would look like running out of memory, so an empty request
    // asks for one byte.
    if (void* memory = std::malloc(size == 0 ? 1 : size)) {
        return memory;
    }
    throw std::bad_alloc();
}

// Over-aligned types (cache-line aligned nodes, for one) come through the aligned forms.
void* countedAlignedAllocation(std::size_t size, std::align_val_t alignment) {
    gAllocations.fetch_add(1, std::memory_order_relaxed);
    // The size is rounded up to a whole number of alignments: 100 bytes at alignment 64 give 163 /
    // 64 = 2, hence 128.
    const auto align = static_cast<std::size_t>(alignment);
    // aligned_alloc wants a size that is a multiple of the alignment.
    const std::size_t rounded = (size == 0 ? 1 : size + align - 1) / align * align;
    if (void* memory = std::aligned_alloc(align, rounded)) {
        return memory;
    }
    throw std::bad_alloc();
}

// The exception must be caught here, since one leaving a noexcept function ends the program.
void* countedAlignedAllocationOrNull(std::size_t size, std::align_val_t alignment) noexcept {
    try {
        return countedAlignedAllocation(size, alignment);
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}

}  // namespace

// The total covers all threads, so work in the background between two readings shows up in the
// difference.
long bench::allocationCount() {
    return gAllocations.load(std::memory_order_relaxed);
}

// Every allocation of the program goes through these, so the frames can be counted.
void* operator new(std::size_t size) {
    return countedAllocation(size);
}
// The array form calls the helper directly, so one array counts once.
void* operator new[](std::size_t size) {
    return countedAllocation(size);
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    try {
        return countedAllocation(size);
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
    try {
        return countedAllocation(size);
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}
// free pairs with the malloc in countedAllocation; the two have to change together.
void operator delete(void* memory) noexcept {
    std::free(memory);
}
void operator delete(void* memory, std::size_t) noexcept {
    std::free(memory);
}
void operator delete[](void* memory) noexcept {
    std::free(memory);
}
void operator delete[](void* memory, std::size_t) noexcept {
    std::free(memory);
}
// The nothrow forms of delete run when a constructor throws inside a new (std::nothrow)
// expression.
void operator delete(void* memory, const std::nothrow_t&) noexcept {
    std::free(memory);
}
void operator delete[](void* memory, const std::nothrow_t&) noexcept {
    std::free(memory);
}
void* operator new(std::size_t size, std::align_val_t alignment) {
    return countedAlignedAllocation(size, alignment);
}
void* operator new[](std::size_t size, std::align_val_t alignment) {
    return countedAlignedAllocation(size, alignment);
}
void* operator new(std::size_t size, std::align_val_t alignment, const std::nothrow_t&) noexcept {
    return countedAlignedAllocationOrNull(size, alignment);
}
void* operator new[](std::size_t size, std::align_val_t alignment, const std::nothrow_t&) noexcept {
    return countedAlignedAllocationOrNull(size, alignment);
}
// Memory from aligned_alloc is released by plain free, so the alignment is not needed.
void operator delete(void* memory, std::align_val_t) noexcept {
    std::free(memory);
}
void operator delete(void* memory, std::size_t, std::align_val_t) noexcept {
    std::free(memory);
}
void operator delete[](void* memory, std::align_val_t) noexcept {
    std::free(memory);
}
void operator delete[](void* memory, std::size_t, std::align_val_t) noexcept {
    std::free(memory);
}
void operator delete(void* memory, std::align_val_t, const std::nothrow_t&) noexcept {
    std::free(memory);
}
void operator delete[](void* memory, std::align_val_t, const std::nothrow_t&) noexcept {
    std::free(memory);
}
