/*
 * Exercises the game data service with the packaged document, small inline documents and fake
 * backends. Tests build an engine before asking for the service, then fill it through
 * FetchGameData, which tries a backend if one is set and falls back to the packaged copy, or
 * through TakeIn, which accepts a parsed document directly. Lookups, random outfits, colour
 * matching and lock rules are then read from that loaded catalogue. The outcome of a fetch is also
 * announced by events, which EventCounter tallies.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>

#include "core/EventManager.h"
#include "core/data/DataOutfit.h"
#include "core/data/DataService.h"
#include "core/data/GameDataFailedEvent.h"
#include "core/data/GameDataUpdatedEvent.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "tests/support/TempDir.h"

namespace {

// A fixed seed makes random picks repeat from run to run; the outfit test passes other seeds to
// vary them.
engine::EngineConfig Seeded(uint64_t seed = 7) {
    engine::EngineConfig c;
    c.randomSeed = seed;
    return c;
}

// Loads the packaged document (no backend set) and returns the service.
DataService* LoadPackaged() {
    DataService* data = DataService::Instance();
    data->FetchGameData();
    return data;
}

// Tallies both outcomes of a fetch and keeps the latest error and map count. The handlers capture
// this, so the counter must stay in place while events fire, and it has to exist before the fetch
// it observes.
struct EventCounter {
    int updated = 0;
    int failed = 0;
    std::string err;
    std::size_t maps = 0;
    EventManager::SubscriptionId a = 0, b = 0;
    EventCounter() {
        a = EventManager::Instance()->Subscribe<GameDataUpdatedEvent>([this](const GameDataUpdatedEvent& e) {
            ++updated;
            // A null list is counted as 0, the same as an empty one.
            maps = e.maps ? e.maps->size() : 0;
        });
        b = EventManager::Instance()->Subscribe<GameDataFailedEvent>([this](const GameDataFailedEvent& e) {
            ++failed;
            err = e.err;
        });
    }
};

GameDataDocument Doc(const char* json) { return GameDataDocument::Parse(json); }

TEST(DataService, LookupsByIdAndSkuAnswerFromThePackagedCopy) {
    engine::Engine e(Seeded());
    DataService* data = DataService::Instance();
    // Before a load each kind of query has its own empty answer: null for a record or the whole
    // list, an empty list for variations, no value for a type query and 0 for a rate.
    EXPECT_FALSE(data->IsDataLoaded());
    EXPECT_EQ(data->GetCosmetics(), nullptr);
    EXPECT_EQ(data->GetCosmeticById(53), nullptr);
    EXPECT_TRUE(data->GetCosmeticVariations(1001).empty());
    EXPECT_FALSE(data->GetFishingItemsByType(DataFishingType::Rod).has_value());
    EXPECT_EQ(data->GetFishingSpawnRateForRarity(DataRarity::Common), 0);

    LoadPackaged();
    ASSERT_TRUE(data->IsDataLoaded());
    EXPECT_EQ(data->GetMapById(2)->sku, "map-hauntedmansion");
    EXPECT_EQ(data->GetMapBySku("map-fishing")->id, 4);
    EXPECT_EQ(data->GetMapBySku("MAP-FISHING"), nullptr);  // exact, case-sensitive
    EXPECT_EQ(data->GetColorById(1)->internalName, "red");
    EXPECT_EQ(data->GetTaskById(102)->actions.size(), 3u);
    EXPECT_EQ(data->GetTaskActionById(4)->internalName, "DataTransferTaskWidget");
    EXPECT_EQ(data->GetCosmeticById(461)->gender, DataCosmeticGender::Male);
    EXPECT_EQ(data->GetCosmeticBySku("hat_cowboy")->id, 1001);
    // The id passed in is the root's own, so asking with 1001 returns cosmetic 1001 itself.
    EXPECT_EQ(data->GetCosmeticParentWithParentId(1001)->sku, "hat_cowboy");
    EXPECT_EQ(data->GetEmoteDanceBySku("emote_wave")->id, data->GetEmoteDanceById(1)->id);
    EXPECT_EQ(data->GetPetBySku("pet_none")->internalName, "None");
    EXPECT_EQ(data->GetPackById(2)->sku, "pack_halloween");
    EXPECT_EQ(data->GetAvatarBySku("avatar_alien")->id, 3);
    EXPECT_EQ(data->GetFishingItemBySku("rod_carbon")->id, 21);
    EXPECT_EQ(data->GetFishingItemById(999), nullptr);
    EXPECT_EQ(data->GetFishingSpawnRateForRarity(DataRarity::Rare), 10);
    EXPECT_EQ(data->GetFishingSpawnRateForRarity(DataRarity::None), 0);

    auto ids = [](const DataService::List<DataCosmetic>& list) {
        std::vector<int> out;
        for (const auto& c : list) out.push_back(c->id);
        return out;
    };
    // A family is its root followed by its children. GetCosmeticVariations includes the root,
    // while the flag of GetCosmeticsWithParentId decides whether 1001 comes before 1002 and 1003.
    EXPECT_EQ(ids(data->GetCosmeticVariations(1001)), (std::vector<int>{1001, 1002, 1003}));
    EXPECT_EQ(ids(data->GetCosmeticsWithParentId(1001, false)), (std::vector<int>{1002, 1003}));
    EXPECT_EQ(ids(data->GetCosmeticsWithParentId(1001, true)), (std::vector<int>{1001, 1002, 1003}));
    // A negative parentId marks a root.
    for (const auto& c : data->GetCosmeticsParent()) EXPECT_LT(c->parentId, 0);
    for (const auto& v : data->GetVentAnimationsByMapId(2)) EXPECT_EQ(v->mapId, 2);
    EXPECT_EQ(data->GetVentAnimationsByMapId(2).size(), 2u);
    EXPECT_EQ(data->GetFishingItemsByType(DataFishingType::Rod)->size(), 7u) << "three rods and the fish shop's four";
}

TEST(DataService, SameSkuTwiceAnswersTheFirstAndReloadKeepsOldRecordsValid) {
    engine::Engine e(Seeded());
    DataService* data = DataService::Instance();
    data->TakeIn(Doc(R"({"cosmetics": [{"id": 1, "sku": "dup"}, {"id": 2, "sku": "dup"}]})"));
    auto first = data->GetCosmeticBySku("dup");
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->id, 1);
    // A load replaces the catalogue and does not merge into it, so dup can no longer be looked up.
    // The pointer taken earlier still keeps its own record alive.
    data->TakeIn(Doc(R"({"cosmetics": [{"id": 9, "sku": "other"}]})"));
    EXPECT_EQ(first->sku, "dup");  // held from the earlier load
    EXPECT_EQ(data->GetCosmeticBySku("dup"), nullptr);

    GameDataDocument withHoles;  // as a backend record may arrive
    // Null entries are dropped on intake, so three entries leave one. The last check compares
    // pointers: the surviving record is the same object, not a copy.
    withHoles.cosmetics = {nullptr, first, nullptr};
    data->TakeIn(std::move(withHoles));
    EXPECT_EQ(data->GetCosmetics()->size(), 1u);
    EXPECT_EQ(data->GetCosmeticBySku("dup"), first);
}

TEST(DataService, RarityColoursAndRewardSounds) {
    engine::Engine e(Seeded());
    DataService* data = DataService::Instance();
    struct Row {
        const char* rarity;
        engine::Color expected;
    };
    // Names are matched with their case, so the lower-case legendary gets the fallback grey
    // instead of gold. The fallback equals the Common colour, 204 being 0xCC.
    const Row rows[] = {
        {"Common", engine::Color::FromBytes(0xCC, 0xCC, 0xCC)},
        {"Uncommon", engine::Color::FromBytes(0x39, 0xEA, 0x64)},
        {"Rare", engine::Color::FromBytes(0x4B, 0xCF, 0xFF)},
        {"Epic", engine::Color::FromBytes(0xBB, 0x7F, 0xFF)},
        {"Legendary", engine::Color::FromBytes(0xFF, 0xC0, 0x00)},
        {"None", engine::Color::FromBytes(204, 204, 204)},
        {"legendary", engine::Color::FromBytes(204, 204, 204)},
        {"", engine::Color::FromBytes(204, 204, 204)},
    };
    for (const auto& r : rows) EXPECT_EQ(data->GetColorByRarity(r.rarity), r.expected) << r.rarity;
    EXPECT_EQ(data->GetAnonymousVoteColor(), engine::Color::FromBytes(0x3D, 0x3D, 0x3D));
    EXPECT_EQ(data->GetRewardAudioForRarity(""), "Sounds/UI/Rewards/SFX_RewardCommon");
    EXPECT_EQ(data->GetRewardAudioForRarity("Epic"), "Sounds/UI/Rewards/SFX_RewardEpic");
}

// Opens just the listed ids and locks the rest. One set serves all four kinds, so listing 1 opens
// pet 1, dance 1 and avatar 1 together.
class LockEverythingBut : public DataLockProvider {
public:
    explicit LockEverythingBut(std::set<int> open) : open_(std::move(open)) {}
    bool IsDataCosmeticLocked(const DataCosmetic& c) const override { return !open_.count(c.id); }
    bool IsDataPetLocked(const DataPet& p) const override { return !open_.count(p.id); }
    bool IsDataEmoteDanceLocked(const DataEmoteDance& d) const override { return !open_.count(d.id); }
    bool IsDataAvatarLocked(const DataAvatar& a) const override { return !open_.count(a.id); }

private:
    std::set<int> open_;
};

TEST(DataService, RandomOutfitHasOneItemPerSlotInOrderAndNeverHandsOrScarf) {
    std::set<int> seenHats;
    // One seed gives one repeatable outfit, so sixty engines with different seeds are needed to
    // see the pick vary. At least three different hats must turn up.
    for (uint64_t seed = 1; seed <= 60; ++seed) {
        engine::Engine e(Seeded(seed));
        DataService* data = LoadPackaged();
        auto outfit = data->GetRandomOutfit(false);
        ASSERT_FALSE(outfit.empty());
        // Starts below every slot number so that the first item passes. The strict comparison then
        // checks order and uniqueness at once: a second hat would compare 3 with 3 and fail.
        int previous = -1;
        for (const auto& c : outfit) {
            EXPECT_NE(c->type, DataCosmeticType::Hands);
            EXPECT_NE(c->type, DataCosmeticType::Scarf);
            EXPECT_GT(static_cast<int>(c->type), previous) << "slot order, one per slot";
            previous = static_cast<int>(c->type);
            if (c->type == DataCosmeticType::Hat) seenHats.insert(c->id);
        }
    }
    EXPECT_GT(seenHats.size(), 2u) << "the pick is random";

    engine::Engine e(Seeded());
    DataService* data = LoadPackaged();
    // Passing true below limits the pick to unlocked items. With a single open item per slot the
    // random choice has no freedom, so an exact list can be expected.
    LockEverythingBut locks({53, 1002, 3001, 14001});
    // The service receives a function that returns a pointer to this local, so locks has to
    // outlive the calls that consult it.
    data->SetLockProviderSource([&] { return &locks; });
    auto outfit = data->GetRandomOutfit(true);
    std::vector<int> ids;
    for (const auto& c : outfit) ids.push_back(c->id);
    EXPECT_EQ(ids, (std::vector<int>{53, 1002}));  // hands 3001 and scarf 14001 stay out
}

TEST(DataService, ColourVariationMatchKeepsThePlayersColour) {
    engine::Engine e(Seeded());
    DataService* data = DataService::Instance();
    // Cosmetics 20 to 23 form one hat family: green root, red, blue and a second red. Number 10 is
    // a slightly different red outside the family, and 30 has no colour at all.
    data->TakeIn(Doc(R"({"cosmetics": [
      {"id": 10, "sku": "torso_red", "type": "Torso", "variation": [{"code": "#F01010"}]},
      {"id": 20, "sku": "hat", "type": "Hat", "variation": [{"code": "#00FF00"}]},
      {"id": 21, "sku": "hat_red", "type": "Hat", "parentId": 20, "variation": [{"code": "#FF0000"}]},
      {"id": 22, "sku": "hat_blue", "type": "Hat", "parentId": 20, "variation": [{"code": "#0000FF"}]},
      {"id": 23, "sku": "hat_red_too", "type": "Hat", "parentId": 20, "variation": [{"code": "#FF0000"}]},
      {"id": 30, "sku": "plain", "type": "Hat"}]})"));
    auto c = [&](int id) { return data->GetCosmeticById(id); };
    struct Row {
        const char* what;
        DataService::Ptr prev, next;
        DataService::Ptr expected;
    };
    // In the first row the previous colour F01010 is (240, 16, 16). Red (255, 0, 0) is 15, 16 and
    // 16 away, much nearer than green or blue, and of the equal reds 21 and 23 the earlier one
    // wins. The other rows give back the new cosmetic unchanged, because both already belong to
    // one family or because one side is missing or has no colour.
    const Row rows[] = {
        {"red prev, blue new: the red member (first of equals)", c(10), c(22), c(21)},
        {"same family (siblings)", c(21), c(22), c(22)},
        {"prev is the root of new", c(20), c(22), c(22)},
        {"new is the root of prev", c(22), c(20), c(20)},
        {"no previous", nullptr, c(22), c(22)},
        {"new without variations", c(10), c(30), c(30)},
        {"previous without variations", c(30), c(22), c(22)},
        {"nothing new", c(10), nullptr, nullptr},
    };
    for (const auto& r : rows) EXPECT_EQ(data->MatchCosmeticColorVariation(r.prev, r.next), r.expected) << r.what;
}

TEST(DataService, BackendFailureFallsBackToThePackagedFile) {
    engine::Engine e(Seeded());
    engine::LogCapture log;
    EventCounter events;
    DataService* data = DataService::Instance();
    // The fake backend answers inside the call, so the fallback has finished when FetchGameData
    // returns and no engine step is needed.
    data->SetBackendFetch([](auto, auto onError) { onError("502 Bad Gateway"); });
    data->FetchGameData();
    EXPECT_TRUE(log.Contains("Failed to load game data from API, swapping to file: 502 Bad Gateway"));
    EXPECT_EQ(events.updated, 1);
    EXPECT_EQ(events.maps, 4u);
    // A backend error alone does not raise the failed event; that is kept for when the packaged
    // copy cannot be read either.
    EXPECT_EQ(events.failed, 0);
    EXPECT_TRUE(data->IsDataLoaded());

    // Counters are not reset between fetches, so a second success brings updated to 2. The map
    // count falls from 4 to 1 because the new document replaces the old one.
    data->SetBackendFetch([](auto onSuccess, auto) { onSuccess(Doc(R"({"maps": [{"id": 77}]})")); });
    data->FetchGameData();
    EXPECT_EQ(events.updated, 2);
    EXPECT_EQ(events.maps, 1u);
    EXPECT_EQ(data->GetMapById(77)->id, 77);
}

TEST(DataService, UnreadablePackagedFileRaisesTheFailedEvent) {
    struct Row {
        const char* what;
        const char* content;  // nullptr: no file
    };
    const Row rows[] = {
        {"malformed", "{\"maps\": [ {\"id\": 1 }"}, {"wrong kind", "{\"maps\": 5}"}, {"missing", nullptr}};
    for (const auto& r : rows) {
        testsupport::TempDir dir;
        // The folder is made for each row, so in the missing case only the file itself is absent.
        std::filesystem::create_directories(dir.Path() / "Data/Moltrane-data");
        // The temporary stream closes at the end of this statement, so the text is on disk before
        // the engine starts.
        if (r.content) std::ofstream(dir.Path() / "Data/Moltrane-data/game.json") << r.content;
        engine::EngineConfig config = Seeded();
        // The resource root is passed to the engine's constructor and must be set before that.
        config.resourceRoot = dir.Path().string();
        engine::Engine e(config);
        EventCounter events;
        DataService* data = DataService::Instance();
        data->SetBackendFetch([](auto, auto onError) { onError("offline"); });
        data->FetchGameData();
        EXPECT_EQ(events.failed, 1) << r.what;
        EXPECT_FALSE(events.err.empty()) << r.what;
        EXPECT_EQ(events.updated, 0) << r.what;
        EXPECT_FALSE(data->IsDataLoaded()) << r.what;
    }
}

TEST(DataService, LockRulesAndOutfitCosmetics) {
    engine::Engine e(Seeded());
    DataService* data = LoadPackaged();
    auto none = data->GetCosmeticById(1000);
    auto hat = data->GetCosmeticById(1001);
    auto noPet = data->GetPetById(0);
    auto dog = data->GetPetById(1);
    // Nobody signed in.
    EXPECT_FALSE(none->IsLocked());
    EXPECT_TRUE(hat->IsLocked());
    EXPECT_FALSE(noPet->IsLocked());
    EXPECT_TRUE(dog->IsLocked());
    EXPECT_TRUE(data->GetEmoteDanceById(1)->IsLocked());
    EXPECT_FALSE(data->GetAvatarById(1)->IsLocked());  // its own flag
    EXPECT_TRUE(data->GetAvatarById(3)->IsLocked());

    LockEverythingBut locks({1001, 1, 3});
    data->SetLockProviderSource([&] { return &locks; });
    EXPECT_FALSE(hat->IsLocked());
    EXPECT_FALSE(dog->IsLocked());
    // Cosmetic 1000 is not in the open set, so the provider would call it locked. It stays open
    // all the same: the provider's answer does not apply to it.
    EXPECT_FALSE(none->IsLocked());
    EXPECT_FALSE(data->GetAvatarById(3)->IsLocked());
    EXPECT_TRUE(data->GetAvatarById(2)->IsLocked());

    DataOutfit outfit;
    // The unknown id 123456 keeps its place as a null entry, so the results line up with the ids
    // by index and callers must check each one for null.
    outfit.cosmeticsIds = {53, 123456, 1001};
    const auto& cosmetics = outfit.GetCosmetics();
    ASSERT_EQ(cosmetics.size(), 3u);
    EXPECT_EQ(cosmetics[0]->id, 53);
    EXPECT_EQ(cosmetics[1], nullptr);
    EXPECT_EQ(cosmetics[2]->id, 1001);
    outfit.cosmeticsIds = {};
    EXPECT_EQ(outfit.GetCosmetics().size(), 3u);  // built once and kept
}

}  // namespace
