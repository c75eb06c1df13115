// A stand-in angler at the fish shop: it walks to the sell counter once its basket is half full
// and sells every fish there, then, with the credits, walks to the buy counter for a better rod
// or a bigger basket it may have, and equips it.
#include <optional>
#include <vector>

#include "tools/standin/match/StandinAgent.h"

namespace standin {

namespace {

using Shop = RefereeFishingShop;

bool Sellable(const Shop& shop, uint8_t itemId) {
    auto it = shop.Catalogue().find(itemId);
    return it != shop.Catalogue().end() && it->second.type == Shop::kFish && it->second.canSell;
}

int FishToSell(const Shop& shop, const Shop::Records& r) {
    int n = 0;
    for (const auto& s : r.inventory)
        if (Sellable(shop, s.itemId)) n += s.quantity;
    return n;
}

// The purchase worth the walk: a rod dearer than the equipped one, else a basket that holds
// more; owned, above the player's level or beyond its credits do not count.
std::optional<uint8_t> WorthBuying(const Shop& shop, const Shop::Records& r) {
    const auto& items = shop.Catalogue();
    auto equipped = [&](uint8_t kind) -> const FishingCatalogueItem* {
        auto e = r.equipped.find(kind);
        if (e == r.equipped.end()) return nullptr;
        auto it = items.find(e->second);
        return it == items.end() ? nullptr : &it->second;
    };
    const int32_t level = Shop::LevelFor(r.experience);
    for (uint8_t kind : {Shop::kRod, Shop::kBackpack}) {
        const FishingCatalogueItem* now = equipped(kind);
        const FishingCatalogueItem* best = nullptr;
        for (const auto& [id, item] : items) {
            if (item.type != kind || !item.canBuy || item.buyCredits > r.credits || item.buyRequiredLevel > level)
                continue;
            bool owned = false;
            for (const auto& s : r.inventory) owned |= s.itemId == id;
            if (owned) continue;
            const bool better =
                kind == Shop::kRod ? (!now || item.buyCredits > now->buyCredits) : item.backpackFishLimit > r.fishLimit;
            if (!better) continue;
            if (!best || item.buyCredits > best->buyCredits) best = &item;
        }
        if (best) return best->id;
    }
    return std::nullopt;
}

}  // namespace

bool StandinAgent::Shopping(StandinContext& c, const Player& me) {
    const Shop& shop = c.referee.Fishing();
    const Shop::Records* records = shop.Find(id_);
    if (!records || !c.plan->fishShopSell || !c.plan->fishShopBuy) return false;
    if (goal_ == Goal::Shop) {
        if (walker_.Walking()) return true;
        // At the counter: a moment to pick, then the business.
        if (!shopUntil_) shopUntil_ = Later(1.5f, 4, c.now);
        if (c.now < shopUntil_) return true;
        shopUntil_ = 0;
        goal_ = Goal::None;
        if (shopSells_) {
            // Each sale answers at once and changes the basket: the stacks are taken first.
            const std::vector<StandinFishingStack> basket = records->inventory;
            for (const auto& s : basket)
                if (Sellable(shop, s.itemId))
                    c.send(RefereeMessage::Object::Player, "SellFishingItem", {s.itemId, s.weight, s.quantity});
        } else if (auto item = WorthBuying(shop, *records)) {
            c.send(RefereeMessage::Object::Player, "BuyFishingItem", {*item, int32_t{1}});
            c.send(RefereeMessage::Object::Player, "EquipFishingItem", {*item});
        }
        return true;
    }
    std::optional<engine::Vector2> counter;
    if (FishToSell(shop, *records) * 2 >= records->fishLimit) {
        counter = *c.plan->fishShopSell;
        shopSells_ = true;
    } else if (WorthBuying(shop, *records)) {
        counter = *c.plan->fishShopBuy;
        shopSells_ = false;
    }
    if (!counter) return false;
    // In front of the counter: the first open side of it.
    for (engine::Vector2 side : {engine::Vector2{0, -1.2f}, {0, 1.2f}, {-1.8f, 0}, {1.8f, 0}}) {
        const engine::Vector2 at = *counter + side;
        if (c.grid->Walkable(at) && GoTo(c, me, at, Goal::Shop)) return true;
    }
    return false;
}

}  // namespace standin
