#pragma once
// Measures round trips to the game service's regions, so that a player who never chose a region
// gets the nearest one.
#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/Singleton.h"
#include "online/ZeltPingerSdk/PingerRegion.h"
#include "online/ZeltPingerSdk/PingerRunner.h"
#include "platform/web/WebSocketClient.h"

namespace ZeltPingerSdk {

// The node table and connection options, taken when the service initialises. Set them on the
// engine before first use: PingerService::Settings(engine).nodes = {...}.
struct PingerSettings {
    std::vector<std::pair<PingerRegion, std::string>> nodes{
        {PingerRegion::USWest, "wss://ping-uswest.moltrane.example/"},
        {PingerRegion::USEast, "wss://ping-useast.moltrane.example/"},
        {PingerRegion::Europe, "wss://ping-europe.moltrane.example/"},
        {PingerRegion::Asia, "wss://ping-asia.moltrane.example/"},
    };
    web::WebSocketOptions webSocket;
    // A scan that finds no region with 10 answers within this time gives up.
    float scanTimeout = 10.0f;
};

class PingerService : public Singleton<PingerService> {
public:
    static constexpr int kPongsToWin = 10;
    using ScanSuccess = std::function<void(PingerRegion region, float meanLatency)>;

    static PingerSettings& Settings(engine::Engine& engine);

    void AddRegionNode(PingerRegion region, std::string node);
    // Throws std::runtime_error "No region mapping exists for {region}" for a region without nodes.
    std::shared_ptr<PingerRunner> TestRegion(PingerRegion region, float pingInterval);
    // The first region to collect 10 pongs wins; onTimeout (optional) runs instead when none does
    // within the scan time-out, and every runner of the scan is ended.
    void ScanRegions(const std::vector<PingerRegion>& regions, ScanSuccess onSuccess,
                     std::function<void()> onTimeout = nullptr);

    const std::map<PingerRegion, std::vector<std::string>>& Nodes() const { return nodes; }
    const std::vector<std::shared_ptr<PingerRunner>>& Runners() const { return runners; }

protected:
    void OnInit() override;
    void OnUpdate() override;
    void OnDestroy() override;

private:
    struct Scan {
        bool ended = false;
        float startedAt = 0;
        std::function<void()> onTimeout;
        std::vector<std::weak_ptr<PingerRunner>> runners;
    };
    std::map<PingerRegion, std::vector<std::string>> nodes;
    std::vector<std::shared_ptr<PingerRunner>> runners;
    std::vector<std::shared_ptr<Scan>> scans;
    web::WebSocketOptions webSocket_;
    float scanTimeout_ = 10.0f;
};

}  // namespace ZeltPingerSdk
