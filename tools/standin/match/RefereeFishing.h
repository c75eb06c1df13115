#pragma once
// The rod cycle of the stand-in server's fishing mode: casts, bites and hooks on a clock,
// catches and losses, and the ranking by fish caught. Catches go into the fishing records.
#include <cstdint>
#include <functional>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "platform/net/WireTypes.h"
#include "tools/standin/match/RefereeFishingShop.h"

namespace standin {

class RefereeFishing {
public:
    // The clock, in ms.
    static constexpr uint64_t kBiteAfter = 1500;
    static constexpr uint64_t kHookAfter = 1000;
    static constexpr uint64_t kHookLasts = 60000;
    static constexpr uint64_t kStopAfterCatch = 2500;

    struct Angler {
        int32_t fishCaught = 0;
        bool fishing = false;
        net::Vector3 rod{};
        uint64_t castAt = 0, next = 0;
        enum class Phase { Idle, Waiting, Baited, Hooked, Caught } phase = Phase::Idle;
        uint8_t fish = 0;
        float weight = 0;
    };

    // A call to every client on a player object, or on the runner when player is 0.
    using Sender = std::function<void(uint8_t player, std::string call, net::Values args)>;
    RefereeFishing(Sender send, RefereeFishingShop& records, uint32_t seed)
        : send_(std::move(send)), records_(records), random_(seed) {}

    // The fish that may bite, from the catalogue.
    void SetCatalogue(const std::map<uint8_t, FishingCatalogueItem>& items);
    // The water on the ground: a box by its centre (x, z) and extents. A cast that lands outside
    // all of it gets no bite; with none set every cast may bite.
    struct Water {
        float x = 0, z = 0, width = 0, depth = 0;
    };
    void SetWaters(std::vector<Water> waters) { waters_ = std::move(waters); }
    bool InWater(const net::Vector3& p) const;
    // The next fish and weight of every bite, in place of random ones.
    void SetBites(std::vector<std::pair<uint8_t, float>> bites) { bites_ = std::move(bites); }

    void Join(uint8_t id);
    void Leave(uint8_t id);
    // CastFishingRod, PullFishingRod, CatchHookedFish (handled or refused); false for any other call.
    bool OnCall(uint8_t from, const std::string& call, const net::Values& args, uint64_t now);
    void Tick(uint64_t now);
    const std::map<uint8_t, Angler>& Anglers() const { return anglers_; }

private:
    void SendState(uint8_t id, const Angler& a);
    void SendLeaderboard();
    void Stop(uint8_t id, Angler& a);
    void Catch(uint8_t id, Angler& a, uint64_t now);
    void Bite(uint8_t id, Angler& a, uint64_t now);

    Sender send_;
    RefereeFishingShop& records_;
    std::mt19937 random_;
    std::vector<FishingCatalogueItem> fish_;
    std::vector<std::pair<uint8_t, float>> bites_;
    std::vector<Water> waters_;
    std::map<uint8_t, Angler> anglers_;
    std::vector<uint8_t> order_;
};

}  // namespace standin
