/*
 * Keeps one Records per joined player, changed by catches and by four shop calls. OnCall finds the
 * player, checks the request against the catalogue and the inventory, and returns without a reply
 * when a check fails. A request that passes is applied and falls through to SendData, which sends
 * the player's full state. The catalogue must be set before Join, because the starting gear is
 * looked up in it.
 */
#include "tools/standin/match/RefereeFishingShop.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <limits>
#include <nlohmann/json.hpp>

#include "tools/standin/match/MatchReferee.h"
#include "tools/standin/match/RefereeArgs.h"

namespace standin {

namespace {

int32_t IntOf(const nlohmann::json& o, const char* key) {
    auto it = o.find(key);
    return it != o.end() && it->is_number_integer() ? it->get<int32_t>() : 0;
}

bool BoolOf(const nlohmann::json& o, const char* key) {
    auto it = o.find(key);
    return it != o.end() && it->is_boolean() && it->get<bool>();
}

}  // namespace

std::map<uint8_t, FishingCatalogueItem> ReadFishingCatalogue(const std::string& path, std::string& error) {
    std::map<uint8_t, FishingCatalogueItem> out;
    std::ifstream in(path);
    if (!in) {
        error = "cannot read " + path;
        return out;
    }
    // With exceptions turned off, broken JSON comes back as a discarded value and is reported
    // through error, just like a missing list.
    nlohmann::json data = nlohmann::json::parse(in, nullptr, false);
    if (data.is_discarded() || !data.is_object() || !data.contains("fishingItems") ||
        !data["fishingItems"].is_array()) {
        error = path + ": no fishing item list";
        return out;
    }
    static const std::map<std::string, uint8_t> kTypes = {{"Fish", 0}, {"Rod", 1}, {"Backpack", 2}, {"Bait", 3}};
    for (const auto& o : data["fishingItems"]) {
        if (!o.is_object()) continue;
        const int32_t id = IntOf(o, "id");
        auto type = o.find("type");
        // The range is checked before the cast to uint8_t, where 256 would wrap to 0. A bad entry
        // is skipped without an error, and of two entries with the same id the later one wins.
        if (id <= 0 || id > 255 || type == o.end() || !type->is_string() || !kTypes.count(type->get<std::string>()))
            continue;
        FishingCatalogueItem item;
        item.id = static_cast<uint8_t>(id);
        item.type = kTypes.at(type->get<std::string>());
        item.canBuy = BoolOf(o, "canBuy");
        item.canSell = BoolOf(o, "canSell");
        item.buyCredits = IntOf(o, "buyCredits");
        item.buyRequiredLevel = IntOf(o, "buyRequiredLevel");
        item.sellCredits = IntOf(o, "sellCredits");
        item.minWeight = IntOf(o, "minWeight");
        item.maxWeight = IntOf(o, "maxWeight");
        item.experienceGain = IntOf(o, "experienceGain");
        item.backpackFishLimit = IntOf(o, "backpackFishLimit");
        out[item.id] = item;
    }
    return out;
}

int32_t RefereeFishingShop::LevelFor(int32_t experience) {
    // 1000 experience gives 650^0.35, about 9.65, so level 9. Zero gives 0, which is raised to 1,
    // and a negative value makes pow return NaN, which also counts as level 1.
    const float value = std::pow(static_cast<float>(experience) * 0.65f, 0.35f);
    return std::isfinite(value) ? std::max(1, static_cast<int32_t>(std::floor(value))) : 1;
}

int32_t RefereeFishingShop::UnitPrice(const FishingCatalogueItem& item, float weight) {
    const double span = double(item.maxWeight) - item.minWeight;
    // With weights from 2 to 6 and sellCredits of 10, a fish of 2 brings 5, one of 4 brings 10 and
    // one of 6 brings 15. A weight far enough below the minimum would turn the price negative, so
    // it is clamped to 0.
    const double share = span != 0 ? (double(weight) - item.minWeight) / span : 0.0;
    const double price = std::floor((share + 0.5) * item.sellCredits);
    if (!std::isfinite(price)) return 0;
    return static_cast<int32_t>(std::clamp(price, 0.0, double(std::numeric_limits<int32_t>::max())));
}

const FishingCatalogueItem* RefereeFishingShop::Item(uint8_t id) const {
    auto it = catalogue_.find(id);
    return it == catalogue_.end() ? nullptr : &it->second;
}

const RefereeFishingShop::Records* RefereeFishingShop::Find(uint8_t id) const {
    auto it = records_.find(id);
    return it == records_.end() ? nullptr : &it->second;
}

// Counts stacks, not single fish: three fish of the same kind and weight use one place of the
// limit.
int RefereeFishingShop::FishStacks(const Records& r) const {
    int n = 0;
    for (const auto& s : r.inventory)
        if (const FishingCatalogueItem* item = Item(s.itemId); item && item->type == kFish) ++n;
    return n;
}

StandinFishingStack* RefereeFishingShop::Stack(Records& r, uint8_t itemId, float weight) {
    // Weights are compared exactly, so the caller has to pass the very float that was stored. The
    // returned pointer must not be kept across a change to the inventory, which can move or erase
    // the stack.
    for (auto& s : r.inventory)
        if (s.itemId == itemId && s.weight == weight) return &s;
    return nullptr;
}

void RefereeFishingShop::Add(Records& r, const FishingCatalogueItem& item, float weight, int32_t quantity) {
    // A matching stack grows even when the basket is full, up to kMaxStack with the rest dropped.
    // The limit only stops a new stack of fish.
    if (StandinFishingStack* s = Stack(r, item.id, weight)) {
        s->quantity = static_cast<int32_t>(std::min<int64_t>(int64_t(s->quantity) + quantity, kMaxStack));
        return;
    }
    if (item.type == kFish && FishStacks(r) >= r.fishLimit) return;
    r.inventory.push_back({item.id, quantity, weight});
}

void RefereeFishingShop::Take(Records& r, uint8_t itemId, float weight, int32_t quantity) {
    for (auto it = r.inventory.begin(); it != r.inventory.end(); ++it) {
        if (it->itemId != itemId || it->weight != weight) continue;
        if (int64_t(it->quantity) - quantity <= 0)
            r.inventory.erase(it);
        else
            it->quantity -= quantity;
        // Leaving at once is required, since erase invalidates the iterator that the loop would
        // advance.
        return;
    }
}

void RefereeFishingShop::Join(uint8_t id, bool announce) {
    Records r;
    // Only items found in the catalogue are given and equipped. Without the basket, the limit
    // stays at its default of 6.
    for (const auto& [kind, itemId] : {std::pair{kRod, kStartRod}, std::pair{kBackpack, kStartBasket}})
        if (const FishingCatalogueItem* item = Item(itemId)) {
            r.inventory.push_back({itemId, 1, 0});
            r.equipped[kind] = itemId;
            if (kind == kBackpack && item->backpackFishLimit > 0) r.fishLimit = item->backpackFishLimit;
        }
    records_[id] = r;
    if (announce) SendData(id);
}

void RefereeFishingShop::AddCatch(uint8_t player, uint8_t fishId, float weight) {
    auto it = records_.find(player);
    const FishingCatalogueItem* item = Item(fishId);
    if (it == records_.end() || !item || item->type != kFish) return;
    Records& r = it->second;
    Add(r, *item, weight, 1);
    // Experience is earned even when Add found no room for the fish.
    r.experience += item->experienceGain;
    StandinFishingCaught& caught = r.collection[fishId];
    caught.fishId = fishId;
    ++caught.quantity;
    caught.highestWeight = std::max(caught.highestWeight, weight);
    SendData(player);
}

bool RefereeFishingShop::OnCall(uint8_t from, const std::string& call, const net::Values& a) {
    if (call != "BuyFishingItem" && call != "SellFishingItem" && call != "EquipFishingItem" && call != "ReleaseFish")
        return false;
    auto found = records_.find(from);
    if (found == records_.end()) return true;
    Records& r = found->second;
    uint8_t id = 0;
    // ArgAt matches the held type exactly, so an id sent as an int32_t is refused even when its
    // value would fit.
    if (!ArgAt(a, 0, id)) return true;
    const FishingCatalogueItem* item = Item(id);
    if (call == "BuyFishingItem") {
        int32_t quantity = 0;
        if (!item || !item->canBuy || !ArgAt(a, 1, quantity) || quantity <= 0 || quantity > kMaxStack) return true;
        // The product needs 64 bits: 300000 credits times 9999 is 2999700000, which is past
        // int32_t. Once total is known to be no more than r.credits, the narrowing cast below
        // loses nothing.
        const int64_t total = int64_t(item->buyCredits) * quantity;
        if (total > r.credits || LevelFor(r.experience) < item->buyRequiredLevel) return true;
        r.credits -= static_cast<int32_t>(total);
        Add(r, *item, 0, quantity);
    } else if (call == "SellFishingItem") {
        float weight = 0;
        int32_t quantity = 0;
        if (!item || !item->canSell || !ArgAt(a, 1, weight) || !ArgAt(a, 2, quantity) || quantity <= 0) return true;
        StandinFishingStack* stack = Stack(r, id, weight);
        if (!stack) return true;
        // Asking for 5 from a stack of 3 sells 3. The quantity is read before Take, which may
        // erase the stack.
        const int32_t sold = std::min(quantity, stack->quantity);
        r.credits = static_cast<int32_t>(std::min<int64_t>(
            int64_t(r.credits) + int64_t(sold) * UnitPrice(*item, weight), std::numeric_limits<int32_t>::max()));
        Take(r, id, weight, sold);
    } else if (call == "EquipFishingItem") {
        if (!item || (item->type != kRod && item->type != kBackpack)) return true;
        if (std::none_of(r.inventory.begin(), r.inventory.end(), [&](const auto& s) { return s.itemId == id; }))
            return true;
        if (item->type == kBackpack) {
            // A backpack is refused while it could not hold the fish stacks already carried: 8
            // stacks do not go into a limit of 6.
            if (item->backpackFishLimit < FishStacks(r)) return true;
            r.fishLimit = item->backpackFishLimit;
        }
        r.equipped[item->type] = id;
    } else {
        float weight = 0;
        if (!ArgAt(a, 1, weight) || !Stack(r, id, weight)) return true;
        Take(r, id, weight, 1);
        // The release is announced first, and the inventory without the fish follows from
        // SendData.
        RefereeMessage released;
        released.object = RefereeMessage::Object::Player;
        released.player = from;
        released.call = "OnFishReleased";
        released.args = {id, weight};
        send_(released);
    }
    SendData(from);
    return true;
}

void RefereeFishingShop::SendData(uint8_t id) {
    const Records* r = Find(id);
    if (!r || !send_) return;
    RefereeMessage m;
    m.object = RefereeMessage::Object::Player;
    m.player = id;
    m.call = "OnFishingDataUpdated";
    m.args = {false,
              r->experience,
              r->credits,
              WriteFishingInventory(r->inventory, r->fishLimit),
              WriteFishingEquipped(r->equipped),
              WriteFishingCollection(r->collection)};
    send_(m);
}

}  // namespace standin
