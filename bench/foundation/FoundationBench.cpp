// The data tree against RapidJSON on the same profile-shaped text (the profile format is valid
// JSON), and the cost of a durable profile flush.
#include <benchmark/benchmark.h>
#include <rapidjson/document.h>
#include <rapidjson/prettywriter.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>
#include <stdlib.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include "ProfileDocument.h"
#include "foundation/Format.h"
#include "foundation/Object.h"
#include "foundation/Parser.h"
#include "foundation/ProfileManager.h"
#include "foundation/Writer.h"

namespace {

constexpr LL::Format kProfileFormat{true, true, true, 1};
// One mebibyte, 1,048,576 bytes, is the target for the generated text; the real length only comes
// close, so the benchmarks count bytes from the actual text.
constexpr std::size_t kDocumentBytes = 1 << 20;

// Built on the first call and kept for the whole run, so every benchmark that needs the tree works
// on the same data. Callers fetch it before their timed loop, which keeps the building out of the
// measurement.
const LL::Object& document() {
    static const LL::Object tree = foundation_bench::profileLikeDocument(kDocumentBytes);
    return tree;
}

// Written once from document() in the profile format; both parsers read this one string, so their
// byte rates compare directly.
const std::string& documentText() {
    static const std::string text = [] {
        LL::Writer writer(document(), kProfileFormat);
        writer.Write();
        return writer.GetResult();
    }();
    return text;
}

// Parsed from documentText(), so both writers start from the same content. A text RapidJSON
// rejects throws here, before a half-parsed document could be measured.
const rapidjson::Document& rapidDocument() {
    static const rapidjson::Document parsed = [] {
        rapidjson::Document json;
        json.Parse(documentText().c_str(), documentText().size());
        if (json.HasParseError()) {
            throw std::runtime_error("the profile text is not JSON");
        }
        return json;
    }();
    return parsed;
}

void BM_DataTreeParse(benchmark::State& state) {
    const std::string& text = documentText();
    for (auto _ : state) {
        // A fresh root in each iteration keeps entries from piling up; its destruction falls
        // within the timed loop, as it does for the RapidJSON document.
        LL::Object root;
        LL::Parser parser(root, text);
        if (!parser.Parse()) {
            state.SkipWithError(parser.GetError().c_str());
            // SkipWithError only marks the run as failed; the loop has to be left by hand.
            break;
        }
        benchmark::DoNotOptimize(root.GetCount());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_DataTreeParse)->Unit(benchmark::kMillisecond);

void BM_RapidJsonParse(benchmark::State& state) {
    const std::string& text = documentText();
    for (auto _ : state) {
        rapidjson::Document json;
        json.Parse(text.c_str(), text.size());
        benchmark::DoNotOptimize(json.MemberCount());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_RapidJsonParse)->Unit(benchmark::kMillisecond);

void BM_DataTreeWrite(benchmark::State& state) {
    const LL::Object& tree = document();
    // Kept outside the loop because the byte count below needs it. The tree does not change, so
    // the last size stands for every iteration.
    std::size_t size = 0;
    for (auto _ : state) {
        LL::Writer writer(tree, kProfileFormat);
        writer.Write();
        size = writer.GetResult().size();
        benchmark::DoNotOptimize(size);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * size));
}
BENCHMARK(BM_DataTreeWrite)->Unit(benchmark::kMillisecond);

// Pretty-printed with one tab per level, as the profile format writes.
void BM_RapidJsonWrite(benchmark::State& state) {
    const rapidjson::Document& json = rapidDocument();
    std::size_t size = 0;
    for (auto _ : state) {
        // A new buffer each time, so its growth is paid for in every iteration, like the new
        // LL::Writer in the benchmark above.
        rapidjson::StringBuffer buffer;
        rapidjson::PrettyWriter<rapidjson::StringBuffer> writer(buffer);
        writer.SetIndent('\t', 1);
        json.Accept(writer);
        size = buffer.GetSize();
        benchmark::DoNotOptimize(buffer.GetString());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * size));
}
BENCHMARK(BM_RapidJsonWrite)->Unit(benchmark::kMillisecond);

// ---- durable flush

class ScratchDirectory {
public:
    ScratchDirectory() {
        // mkdtemp overwrites the six X characters in place, so the pattern must be a mutable
        // string; afterwards it holds the name of the directory created.
        std::string pattern =
            (std::filesystem::temp_directory_path() / "profile-bench-XXXXXX").string();
        if (mkdtemp(pattern.data()) == nullptr) {
            throw std::runtime_error("cannot create " + pattern);
        }
        path_ = pattern + "/";
    }
    ~ScratchDirectory() {
        // The error_code overload reports failure without throwing, which a destructor must not
        // do.
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    // A copy would remove the same directory a second time, perhaps while the other is still in
    // use.
    ScratchDirectory(const ScratchDirectory&) = delete;
    ScratchDirectory& operator=(const ScratchDirectory&) = delete;
    const std::string& path() const { return path_; }

private:
    std::string path_;
};

// About 4 KB in the text form: the game's thirty keys with a few cards and missions.
void fillTypicalProfile(LL::ProfileManager& store) {
    for (int i = 0; i < 30; ++i) {
        store.setValue(i * 7, "Counter" + std::to_string(i));
    }
    eng::ValueVector cards;
    for (int i = 0; i < 100; ++i) {
        // Pairs run from {1, 1} to {100, 5}, the second number cycling through 1 to 5.
        cards.push_back(eng::Value(eng::ValueVector{eng::Value(i + 1), eng::Value(i % 5 + 1)}));
    }
    store.setValue(eng::Value(cards), "CollectedCards");
    eng::ValueVector missions;
    for (int i = 0; i < 36; ++i) {
        missions.push_back(eng::Value(eng::ValueVector{eng::Value(i + 1), eng::Value(i % 3),
                                                       eng::Value(i % 4), eng::Value(i * 5)}));
    }
    store.setValue(eng::Value(missions), "MissionsProgress");
    store.setValue("1700000000", "EnergyDatePoint");
    store.setValue(2.5f, "TimePool");
}

// Nearest-rank percentile on a sorted copy; needs at least one sample. With 200 samples, (200 * 99
// + 99) / 100 - 1 gives index 197, the 198th smallest.
double percentile99(const std::vector<double>& samples) {
    std::vector<double> sorted = samples;
    std::sort(sorted.begin(), sorted.end());
    const std::size_t index = (sorted.size() * 99 + 99) / 100 - 1;
    return sorted[std::min(index, sorted.size() - 1)];
}

// One flush per repetition, so the repetitions' statistics are those of single flushes.
void BM_DurableFlush(benchmark::State& state) {
    // Declared before the store, so it is destroyed after it and the directory outlives its user.
    const ScratchDirectory directory;
    const bool binary = state.range(0) != 0;
    LL::ProfileManager store(binary, directory.path().c_str());
    fillTypicalProfile(store);
    // Saves the full profile untimed, so the timed flush follows a single changed value.
    store.flush();
    int counter = 0;
    for (auto _ : state) {
        // Counter0 was filled with 0 and becomes 1 here, so the flush has a real change to save.
        store.setValue(++counter, "Counter0");
        store.flush();
    }
    state.counters["bytes"] = static_cast<double>(std::filesystem::file_size(store.profilePath()));
    state.SetLabel(binary ? "binary" : "text");
}
// Argument 0 selects text, 1 binary. Wall time is used because waiting for the disk would not show
// in CPU time.
BENCHMARK(BM_DurableFlush)
    ->Arg(0)
    ->Arg(1)
    ->Iterations(1)
    ->Repetitions(200)
    ->ReportAggregatesOnly(true)
    ->ComputeStatistics("p99", percentile99)
    ->UseRealTime()
    ->Unit(benchmark::kMicrosecond);

}  // namespace
