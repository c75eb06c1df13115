/*
 * Loads the game data, announces it and answers lookups in it. A fetch tries the backend and turns
 * to the packaged copy on an error; both routes end in TakeIn(), which puts a new immutable
 * document in place and triggers an event with pointers into it. Until then the getters give null
 * and the lookups find nothing. Lookups scan a list in document order, so the first of two records
 * with the same id wins. The outfit and colour helpers are built on these lookups.
 */
#include "core/data/DataService.h"

#include <array>
#include <exception>
#include <limits>

#include "core/ColorManager.h"
#include "core/CompositeFormat.h"
#include "core/EventManager.h"
#include "core/Logger.h"
#include "core/assets/AssetManager.h"
#include "core/assets/TextAsset.h"
#include "core/data/GameDataFailedEvent.h"
#include "core/data/GameDataUpdatedEvent.h"
#include "platform/engine/Engine.h"

namespace {

// Null for a missing list as well as for no match. The result shares ownership of the record, so
// it stays valid after newer game data replaces the document. Entries are dereferenced without a
// test, which relies on TakeIn() having dropped the null ones.
template <class T, class Pred>
std::shared_ptr<const T> FindFirst(const GameDataDocument::List<T>* list, Pred&& pred) {
    if (!list) return nullptr;
    for (const auto& item : *list) {
        if (pred(*item)) return item;
    }
    return nullptr;
}

// Keeps the list order and copies pointers, not records. A missing list gives an empty result, so
// a caller that must tell the two apart has to test the list first, as GetFishingItemsByType()
// does.
template <class T, class Pred>
GameDataDocument::List<T> FindAll(const GameDataDocument::List<T>* list, Pred&& pred) {
    GameDataDocument::List<T> out;
    if (!list) return out;
    for (const auto& item : *list) {
        if (pred(*item)) out.push_back(item);
    }
    return out;
}

}  // namespace

// None has no entry; GetColorByRarity() gives it the Common colour.
DataService::DataService()
    : rarityColor{{"Common", "#CCCCCC"},
                  {"Uncommon", "#39EA64"},
                  {"Rare", "#4BCFFF"},
                  {"Epic", "#BB7FFF"},
                  {"Legendary", "#FFC000"}} {}

void DataService::FetchGameData() {
    // The callbacks may run after the service is gone, so they reach it through a Ref and do
    // nothing when Get() gives null.
    engine::Ref<DataService> self(this);
    auto onSuccess = [self](GameDataDocument document) {
        if (DataService* s = self.Get()) s->TakeIn(std::move(document));
    };
    auto onError = [self](const std::string& error) {
        DataService* s = self.Get();
        if (!s) return;
        Logger::Error("Failed to load game data from API, swapping to file: {0}", error);
        s->LoadPackagedCopy();
    };
    // Without a client the error path runs at once, so the packaged copy has been tried before
    // this method returns.
    if (!backendFetch_) {
        onError("no backend client is set up");
        return;
    }
    // Both callbacks are given away here, so neither may be used after this line.
    backendFetch_(std::move(onSuccess), std::move(onError));
}

// Ends either in TakeIn() with the parsed file or in a logged error and a GameDataFailedEvent with
// the reason. A missing resource and a JsonReadError both take the second way; an exception of
// another type passes to the caller.
void DataService::LoadPackagedCopy() {
    std::string error;
    AssetManager* assets = AssetManager::Instance();
    auto text = assets ? assets->GetAsset<TextAsset>(GAME_DATA_PATH) : nullptr;
    if (!text) {
        error = std::string("the resource ") + GAME_DATA_PATH + " is missing";
    } else {
        try {
            TakeIn(GameDataDocument::Parse(text->text));
            return;
        } catch (const JsonReadError& e) {
            error = e.what();
        }
    }
    // Start-up waits for game data: report the failure so that it can show the error scene.
    Logger::Error("Failed to load the packaged game data: {0}", error);
    if (EventManager* events = EventManager::Instance()) {
        GameDataFailedEvent failed;
        failed.err = error;
        events->Trigger(failed);
    }
}

// Null entries have to go before the document becomes const and shared. data_ and isDataLoaded are
// set before the event is triggered, so a listener that calls the getters already sees the new
// data. Without an event manager the data is still in place, but nobody is told.
void DataService::TakeIn(GameDataDocument document) {
    document.DropNullEntries();
    auto data = std::make_shared<const GameDataDocument>(std::move(document));
    data_ = data;
    isDataLoaded = true;
    GameDataUpdatedEvent e;
    e.document = data;
    // This and the following pointers lead into the document, so they last only as long as
    // something keeps it alive.
    e.maps = &data->maps;
    e.colors = &data->colors;
    e.tasks = &data->tasks;
    e.taskActions = &data->taskActions;
    e.cosmetics = &data->cosmetics;
    e.emoteDances = &data->emoteDances;
    e.pets = &data->pets;
    e.ventsAnimations = &data->ventsAnimations;
    e.avatarImages = &data->avatarImages;
    e.fishingItems = &data->fishingItems;
    e.gameConfigurations = &data->gameConfigurations;
    e.fishingMinigameConfig = &data->fishingMinigameConfig;
    e.fishingSpawnRates = &data->fishingSpawnRates;
    if (EventManager* events = EventManager::Instance()) events->Trigger(e);
}

// Each generated getter returns a pointer into the current document, or null before the first
// load. The next TakeIn() may free that document, so ask again instead of storing the pointer.
#define DATA_LIST_GETTER(Name, Type, member) \
    const DataService::List<Type>* DataService::Name() const { return data_ ? &data_->member : nullptr; }
DATA_LIST_GETTER(GetMaps, DataMap, maps)
DATA_LIST_GETTER(GetColors, DataColor, colors)
DATA_LIST_GETTER(GetTasks, DataTask, tasks)
DATA_LIST_GETTER(GetTaskActions, DataTaskAction, taskActions)
DATA_LIST_GETTER(GetCosmetics, DataCosmetic, cosmetics)
DATA_LIST_GETTER(GetEmoteDances, DataEmoteDance, emoteDances)
DATA_LIST_GETTER(GetPets, DataPet, pets)
DATA_LIST_GETTER(GetPacks, DataPack, packs)
DATA_LIST_GETTER(GetVentAnimations, DataVentAnimation, ventsAnimations)
DATA_LIST_GETTER(GetAvatars, DataAvatar, avatarImages)
DATA_LIST_GETTER(GetFishingItems, DataFishingItem, fishingItems)
DATA_LIST_GETTER(GetFishingSpawnRates, DataFishingSpawnRate, fishingSpawnRates)
#undef DATA_LIST_GETTER

const GameConfigurationsData* DataService::GetGameConfigurations() const {
    return data_ ? &data_->gameConfigurations : nullptr;
}

const DataFishingMinigameConfig* DataService::GetFishingMinigameConfig() const {
    return data_ ? &data_->fishingMinigameConfig : nullptr;
}

std::shared_ptr<const DataMap> DataService::GetMapById(int32_t id) const {
    return FindFirst(GetMaps(), [&](const DataMap& m) { return m.id == id; });
}
std::shared_ptr<const DataMap> DataService::GetMapBySku(std::string_view sku) const {
    return FindFirst(GetMaps(), [&](const DataMap& m) { return m.sku == sku; });
}
std::shared_ptr<const DataColor> DataService::GetColorById(uint8_t id) const {
    return FindFirst(GetColors(), [&](const DataColor& c) { return c.id == id; });
}
std::shared_ptr<const DataTask> DataService::GetTaskById(int32_t id) const {
    return FindFirst(GetTasks(), [&](const DataTask& t) { return t.id == id; });
}
std::shared_ptr<const DataTaskAction> DataService::GetTaskActionById(int32_t id) const {
    return FindFirst(GetTaskActions(), [&](const DataTaskAction& a) { return a.id == id; });
}
DataService::Ptr DataService::GetCosmeticById(int32_t id) const {
    return FindFirst(GetCosmetics(), [&](const DataCosmetic& c) { return c.id == id; });
}
DataService::Ptr DataService::GetCosmeticBySku(std::string_view sku) const {
    return FindFirst(GetCosmetics(), [&](const DataCosmetic& c) { return c.sku == sku; });
}
// A parent is an ordinary cosmetic, so this is a plain id lookup. The -1 of a root item gives null
// unless an item has that id.
DataService::Ptr DataService::GetCosmeticParentWithParentId(int32_t parentId) const {
    return GetCosmeticById(parentId);
}
std::shared_ptr<const DataEmoteDance> DataService::GetEmoteDanceById(int32_t id) const {
    return FindFirst(GetEmoteDances(), [&](const DataEmoteDance& e) { return e.id == id; });
}
std::shared_ptr<const DataEmoteDance> DataService::GetEmoteDanceBySku(std::string_view sku) const {
    return FindFirst(GetEmoteDances(), [&](const DataEmoteDance& e) { return e.sku == sku; });
}
std::shared_ptr<const DataPet> DataService::GetPetById(int32_t id) const {
    return FindFirst(GetPets(), [&](const DataPet& p) { return p.id == id; });
}
std::shared_ptr<const DataPet> DataService::GetPetBySku(std::string_view sku) const {
    return FindFirst(GetPets(), [&](const DataPet& p) { return p.sku == sku; });
}
std::shared_ptr<const DataPack> DataService::GetPackById(int32_t id) const {
    return FindFirst(GetPacks(), [&](const DataPack& p) { return p.id == id; });
}
std::shared_ptr<const DataPack> DataService::GetPackBySku(std::string_view sku) const {
    return FindFirst(GetPacks(), [&](const DataPack& p) { return p.sku == sku; });
}
// The parameter is wider than the byte id it is compared with, so a value outside 0 to 255 finds
// nothing.
std::shared_ptr<const DataAvatar> DataService::GetAvatarById(int32_t id) const {
    return FindFirst(GetAvatars(), [&](const DataAvatar& a) { return a.id == id; });
}
std::shared_ptr<const DataAvatar> DataService::GetAvatarBySku(std::string_view sku) const {
    return FindFirst(GetAvatars(), [&](const DataAvatar& a) { return a.sku == sku; });
}
std::shared_ptr<const DataFishingItem> DataService::GetFishingItemById(int32_t id) const {
    return FindFirst(GetFishingItems(), [&](const DataFishingItem& f) { return f.id == id; });
}
std::shared_ptr<const DataFishingItem> DataService::GetFishingItemBySku(std::string_view sku) const {
    return FindFirst(GetFishingItems(), [&](const DataFishingItem& f) { return f.sku == sku; });
}

// The parent counts as a member: for 10 the result is item 10 and the items whose parentId is 10.
// The id of a variation without children gives just that variation.
DataService::List<DataCosmetic> DataService::GetCosmeticVariations(int32_t parentId) const {
    return FindAll(GetCosmetics(), [&](const DataCosmetic& c) { return c.id == parentId || c.parentId == parentId; });
}

// Tests for a negative value, so an item with parentId 0 is not listed as a root.
DataService::List<DataCosmetic> DataService::GetCosmeticsParent() const {
    return FindAll(GetCosmetics(), [](const DataCosmetic& c) { return c.parentId < 0; });
}

// With includeOwner this selects the same items as GetCosmeticVariations(); without it the parent
// is left out.
DataService::List<DataCosmetic> DataService::GetCosmeticsWithParentId(int32_t parentId, bool includeOwner) const {
    return FindAll(GetCosmetics(),
                   [&](const DataCosmetic& c) { return c.parentId == parentId || (includeOwner && c.id == parentId); });
}

DataService::List<DataVentAnimation> DataService::GetVentAnimationsByMapId(int32_t mapId) const {
    return FindAll(GetVentAnimations(), [&](const DataVentAnimation& v) { return v.mapId == mapId; });
}

// An absent result means that no data is loaded, an empty list that no item has this type.
std::optional<DataService::List<DataFishingItem>> DataService::GetFishingItemsByType(DataFishingType type) const {
    if (!GetFishingItems()) return std::nullopt;
    return FindAll(GetFishingItems(), [&](const DataFishingItem& f) { return f.type == type; });
}

engine::Color DataService::GetColorByRarity(std::string_view rarity) const {
    auto it = rarityColor.find(std::string(rarity));
    // A name that is not in the table falls back to Common. The literal below covers a table
    // without Common, and white covers a code that cannot be read.
    if (it == rarityColor.end()) it = rarityColor.find("Common");
    try {
        return ColorManager::FromHex(it == rarityColor.end() ? std::string("#CCCCCC") : it->second);
    } catch (const std::exception&) {
        return engine::Color::White();
    }
}

engine::Color DataService::GetAnonymousVoteColor() const {
    try {
        return ColorManager::FromHex(anonymousVoteColor);
    } catch (const std::exception&) {
        return engine::Color::White();
    }
}

// Gives 0 without data and for a rarity that has no rate, the same as for a stored rate of 0.
int32_t DataService::GetFishingSpawnRateForRarity(DataRarity rarity) const {
    auto rate = FindFirst(GetFishingSpawnRates(), [&](const DataFishingSpawnRate& r) { return r.rarity == rarity; });
    return rate ? rate->value : 0;
}

// An empty rarity uses the Common sound; another name goes into the path as it is, even if it is
// no known rarity.
std::string DataService::GetRewardAudioForRarity(std::string_view rarity) const {
    return StringFormat(REWARD_AUDIO_PATH, rarity.empty() ? std::string_view("Common") : rarity);
}

// Makes one pass and keeps the lowest random draw per slot, which picks among the candidates of a
// slot without grouping them first. Draws of 0.7, 0.2 and 0.5 in one slot choose the second item.
// A slot without a candidate is missing from the result, so positions in the list are not slot
// numbers.
DataService::List<DataCosmetic> DataService::GetRandomOutfit(bool filterLocked) const {
    const List<DataCosmetic>* all = GetCosmetics();
    if (!all) return {};
    const DataLockProvider* locks = filterLocked ? GetLockProvider() : nullptr;
    engine::Engine* e = engine::Engine::CurrentOrNull();

    // One uniform draw per cosmetic; the lowest draw of each slot is the first of its shuffled group.
    constexpr int kSlots = static_cast<int>(DataCosmeticType::Scarf) + 1;
    std::array<Ptr, kSlots> chosen{};
    std::array<float, kSlots> best{};
    best.fill(std::numeric_limits<float>::infinity());
    for (const auto& c : *all) {
        if (filterLocked) {
            // A provider is asked directly, so the rule for the item named None in
            // DataCosmetic::IsLocked() applies only when there is none.
            bool locked = locks ? locks->IsDataCosmeticLocked(*c) : c->IsLocked();
            if (locked) continue;
        }
        int slot = static_cast<int>(c->type);
        // A type outside 0 to 17 would index beyond the arrays.
        if (slot < 0 || slot >= kSlots) continue;
        // Without an engine each draw is 0, and the first candidate of each slot stays, because an
        // equal draw does not replace it.
        float draw = e ? e->GetRandom().Value() : 0.0f;
        if (!chosen[slot] || draw < best[slot]) {
            chosen[slot] = c;
            best[slot] = draw;
        }
    }
    List<DataCosmetic> outfit;
    for (int slot = 0; slot < kSlots; ++slot) {
        auto type = static_cast<DataCosmeticType>(slot);
        // Items of these two types take part in the draw but are not put into the outfit.
        if (type == DataCosmeticType::Hands || type == DataCosmeticType::Scarf) continue;
        if (chosen[slot]) outfit.push_back(chosen[slot]);
    }
    return outfit;
}

// Picks from the family of next the item whose first colour is nearest to that of prev, so that a
// new item follows the colour of the one before it. When there is no colour to compare, or the two
// are already related, next comes back as it is; only a null next gives null.
DataService::Ptr DataService::MatchCosmeticColorVariation(const Ptr& prev, const Ptr& next) const {
    if (!next) return nullptr;
    // Related means the same item, siblings, or parent and child. The test for parentId > 0 is
    // needed because two roots both hold -1 and would otherwise pass for siblings.
    if (next->variation.empty() || !prev || prev->variation.empty() || prev->id == next->id ||
        (prev->parentId > 0 && prev->parentId == next->parentId) || next->id == prev->parentId ||
        prev->id == next->parentId) {
        return next;
    }
    engine::Color target = prev->variation.front().parsed();
    // An item with parentId 10 belongs to family 10; a root with parentId -1 uses its own id.
    int32_t root = next->parentId > 0 ? next->parentId : next->id;
    Ptr kept;
    float keptDistance = std::numeric_limits<float>::infinity();
    for (const auto& candidate : GetCosmeticVariations(root)) {
        if (candidate->variation.empty()) continue;
        engine::Color c = candidate->variation.front().parsed();
        float dr = c.r - target.r, dg = c.g - target.g, db = c.b - target.b, da = c.a - target.a;
        // The squared distance orders candidates just as the real one does, so no root is taken.
        // Differences of 0.5 in red and 0.1 in green give 0.25 + 0.01 = 0.26.
        float distance = dr * dr + dg * dg + db * db + da * da;
        // The comparison is strict, so on a tie the candidate that comes earlier in the document
        // stays.
        if (!kept || distance < keptDistance) {
            kept = candidate;
            keptDistance = distance;
        }
    }
    // Nothing is kept when the current document has no member of this family with a variation, for
    // example if next comes from an older document.
    return kept ? kept : next;
}
