/*
 * Keeps the nodes of each region and runs pingers against them. TestRegion starts one runner on a
 * random node; ScanRegions starts one per region and lets their pong handlers race through a
 * shared Scan. OnUpdate drives it all: it ticks live runners, removes ended ones and times out
 * scans, so nothing is pinged unless it runs each frame.
 */
#include "online/ZeltPingerSdk/PingerService.h"

#include <random>
#include <stdexcept>

#include "core/CompositeFormat.h"

namespace ZeltPingerSdk {

PingerSettings& PingerService::Settings(engine::Engine& engine) { return engine.Slot<PingerSettings>(); }

void PingerService::OnInit() {
    // Settings are copied here, so later changes to them do not reach this service.
    const PingerSettings& s = Settings(GetEngine());
    for (const auto& [region, node] : s.nodes) AddRegionNode(region, node);
    webSocket_ = s.webSocket;
    scanTimeout_ = s.scanTimeout;
}

void PingerService::AddRegionNode(PingerRegion region, std::string node) {
    if (node.find("ws://") == std::string::npos && node.find("wss://") == std::string::npos) node = "ws://" + node;
    nodes[region].push_back(std::move(node));
}

std::shared_ptr<PingerRunner> PingerService::TestRegion(PingerRegion region, float pingInterval) {
    auto it = nodes.find(region);
    if (it == nodes.end() || it->second.empty()) {
        throw std::runtime_error(StringFormat("No region mapping exists for {0}", PingerRegionName(region)));
    }
    const auto& list = it->second;
    static thread_local std::mt19937 rng(std::random_device{}());
    // The distribution includes its upper bound, hence size - 1; the check above keeps an empty
    // list from wrapping it round.
    const std::string& node = list[std::uniform_int_distribution<size_t>(0, list.size() - 1)(rng)];
    auto runner = std::make_shared<PingerRunner>(region, node, pingInterval);
    runner->Start(webSocket_);
    runners.push_back(runner);
    return runner;
}

void PingerService::ScanRegions(const std::vector<PingerRegion>& regions, ScanSuccess onSuccess,
                                std::function<void()> onTimeout) {
    auto scan = std::make_shared<Scan>();
    scan->startedAt = GetEngine().GetTime().GameTime();
    scan->onTimeout = std::move(onTimeout);
    for (PingerRegion region : regions) {
        std::shared_ptr<PingerRunner> runner;
        try {
            // Interval 0 makes each runner ping again on the first tick after its pong.
            runner = TestRegion(region, 0);
        } catch (const std::runtime_error&) {
            continue;  // a region without nodes is skipped
        }
        struct Count {
            int pongs = 0;
            float total = 0;
        };
        auto count = std::make_shared<Count>();
        // The runner owns this handler, so a strong pointer in it would form a cycle and the
        // runner would never be freed.
        std::weak_ptr<PingerRunner> weak = runner;
        runner->AddPongHandler([scan, count, weak, region, onSuccess](float latency, float, int) {
            auto r = weak.lock();
            if (!r) return;
            if (!scan->ended) {
                ++count->pongs;
                count->total += latency;
                // Below ten pongs the runner goes on. At the tenth, a total of 500 ms reports a
                // mean of 50.
                if (count->pongs < kPongsToWin) return;
                // Set before the callback, so no other region can win. The losing runners end at
                // their own next pong.
                scan->ended = true;
                if (onSuccess) onSuccess(region, count->total / static_cast<float>(count->pongs));
            }
            r->End();
        });
        scan->runners.push_back(runner);
    }
    // Stored even when every region was skipped; such a scan simply times out.
    scans.push_back(scan);
}

void PingerService::OnUpdate() {
    Singleton<PingerService>::OnUpdate();
    const engine::Time& t = GetEngine().GetTime();
    // Walks backwards so that erasing an entry does not shift those still to be visited.
    for (size_t i = runners.size(); i-- > 0;) {
        if (runners[i]->HasEnded()) {
            runners.erase(runners.begin() + static_cast<std::ptrdiff_t>(i));
        } else {
            runners[i]->Tick(t.DeltaTime(), t.GameTime());
        }
    }
    for (size_t i = scans.size(); i-- > 0;) {
        // A copy of the pointer, since onTimeout may start another scan and make the vector
        // reallocate.
        auto scan = scans[i];
        if (!scan->ended && t.GameTime() - scan->startedAt >= scanTimeout_) {
            // A scan started at 5 s with a 10 s limit ends here at 15 s, before its callback runs.
            scan->ended = true;
            for (auto& w : scan->runners) {
                if (auto r = w.lock()) r->End();
            }
            if (scan->onTimeout) scan->onTimeout();
        }
        if (scan->ended) scans.erase(scans.begin() + static_cast<std::ptrdiff_t>(i));
    }
}

void PingerService::OnDestroy() {
    Singleton<PingerService>::OnDestroy();
    // Ended explicitly because callers of TestRegion may still hold a runner. Open scans are
    // dropped without calling their callbacks.
    for (auto& r : runners) r->End();
    runners.clear();
    scans.clear();
}

}  // namespace ZeltPingerSdk
