#include "engine/base/Ref.h"

#include <benchmark/benchmark.h>

namespace {

class Plain : public eng::Ref {
public:
    bool init() { return true; }
};

void BM_CreateAndDrain(benchmark::State& state) {
    for (auto _ : state) {
        for (int i = 0; i < 1000; ++i) {
            benchmark::DoNotOptimize(eng::createObject<Plain>());
        }
        eng::AutoreleasePool::shared().drain();
    }
}
BENCHMARK(BM_CreateAndDrain);

}  // namespace
