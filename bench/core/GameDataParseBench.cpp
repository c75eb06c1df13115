// Reading the packaged game data document into records, scaled to about 1 MB by repeating its
// catalogue lists.
#include <benchmark/benchmark.h>

#include <fstream>
#include <iterator>
#include <string>

#include <nlohmann/json.hpp>

#include "core/data/GameDataDocument.h"

namespace {

// Grows the document by whole passes over the lists, so the result is at least the target size and
// can overshoot it by up to one pass. At least one list must have entries, or the size would never
// grow and the loop would not end.
std::string ScaledDocument(std::size_t targetBytes) {
    std::ifstream in(std::string(CLIENT_RESOURCE_DIR) + "/Data/Moltrane-data/game.json");
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    nlohmann::ordered_json doc = nlohmann::ordered_json::parse(text);
    // The passes read from this copy: appending to a list while iterating over it would invalidate
    // the iterators.
    const nlohmann::ordered_json original = doc;
    while (doc.dump().size() < targetBytes) {
        for (const char* list : {"cosmetics", "tasks", "fishingItems", "emoteDances", "pets", "maps"}) {
            for (const auto& item : original[list]) doc[list].push_back(item);
        }
    }
    return doc.dump();
}

void BM_ParseGameDataDocument(benchmark::State& state) {
    // Built once outside the timed loop, so file reading and scaling are not measured.
    const std::string text = ScaledDocument(1u << 20);
    for (auto _ : state) {
        GameDataDocument doc = GameDataDocument::Parse(text);
        benchmark::DoNotOptimize(doc.cosmetics.data());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(text.size()));
    state.counters["bytes"] = static_cast<double>(text.size());
}
BENCHMARK(BM_ParseGameDataDocument)->Unit(benchmark::kMillisecond);

}  // namespace
