#pragma once

#include <benchmark/benchmark.h>

namespace bench {

// Heap allocations made through operator new since the process started. Counted only in
// benchmark programs that link the allocation counter.
long allocationCount();

// Reports the allocations made between its construction and destruction, per iteration of
// `state`, as the counter "allocs_per_frame". Construct it right before the timed loop.
class FrameAllocations {
public:
    explicit FrameAllocations(benchmark::State& state)
        : state_(state), before_(allocationCount()) {}
    ~FrameAllocations() {
        const auto iterations = static_cast<double>(state_.iterations());
        state_.counters["allocs_per_frame"] = benchmark::Counter(
            iterations > 0 ? static_cast<double>(allocationCount() - before_) / iterations : 0.0);
    }
    FrameAllocations(const FrameAllocations&) = delete;
    FrameAllocations& operator=(const FrameAllocations&) = delete;

private:
    benchmark::State& state_;
    long before_;
};

}  // namespace bench
