#pragma once
// The stand-in server's fishing bookkeeping: every player's credits, experience, inventory,
// equipped items and collection; buys, sales, equips and releases are checked against the game
// data and answered with the player's new fishing data.
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/net/WireTypes.h"
#include "tools/standin/match/StandinFishingRecords.h"

namespace standin {

struct RefereeMessage;

struct FishingCatalogueItem {
    uint8_t id = 0;
    uint8_t type = 0;  // Fish 0, Rod 1, Backpack 2, Bait 3
    bool canBuy = false, canSell = false;
    int32_t buyCredits = 0, buyRequiredLevel = 0, sellCredits = 0;
    int32_t minWeight = 0, maxWeight = 0, experienceGain = 0, backpackFishLimit = 0;
};

// The fishing items of the game data file; empty with an error when it cannot be read.
std::map<uint8_t, FishingCatalogueItem> ReadFishingCatalogue(const std::string& path, std::string& error);

class RefereeFishingShop {
public:
    static constexpr uint8_t kFish = 0, kRod = 1, kBackpack = 2;
    static constexpr int32_t kMaxStack = 9999;
    // What a newcomer owns: the catalogue's cheapest rod and basket of these ids when it has them.
    static constexpr uint8_t kStartRod = 1, kStartBasket = 37;
    static constexpr int32_t kStartCredits = 100;

    struct Records {
        int32_t experience = 0;
        int32_t credits = kStartCredits;
        std::vector<StandinFishingStack> inventory;
        int32_t fishLimit = 6;
        std::map<uint8_t, uint8_t> equipped;
        std::map<uint8_t, StandinFishingCaught> collection;
    };

    using Sender = std::function<void(const RefereeMessage&)>;
    explicit RefereeFishingShop(Sender send) : send_(std::move(send)) {}

    void SetCatalogue(std::map<uint8_t, FishingCatalogueItem> items) { catalogue_ = std::move(items); }
    // A newcomer's records; sent to the match when `announce` (the fishing mode).
    void Join(uint8_t id, bool announce);
    void Leave(uint8_t id) { records_.erase(id); }
    // BuyFishingItem, SellFishingItem, EquipFishingItem, ReleaseFish; false for any other call.
    bool OnCall(uint8_t from, const std::string& call, const net::Values& args);
    // A catch: into the basket when there is room, into the collection always.
    void AddCatch(uint8_t player, uint8_t fishId, float weight);
    const Records* Find(uint8_t id) const;
    const std::map<uint8_t, FishingCatalogueItem>& Catalogue() const { return catalogue_; }
    static int32_t LevelFor(int32_t experience);
    // floor(((weight - min) / (max - min) + 0.5) x sellCredits); half the credits without a range.
    static int32_t UnitPrice(const FishingCatalogueItem& item, float weight);

private:
    void SendData(uint8_t id);
    const FishingCatalogueItem* Item(uint8_t id) const;
    int FishStacks(const Records& r) const;
    void Add(Records& r, const FishingCatalogueItem& item, float weight, int32_t quantity);
    StandinFishingStack* Stack(Records& r, uint8_t itemId, float weight);
    void Take(Records& r, uint8_t itemId, float weight, int32_t quantity);

    Sender send_;
    std::map<uint8_t, FishingCatalogueItem> catalogue_;
    std::map<uint8_t, Records> records_;
};

}  // namespace standin
