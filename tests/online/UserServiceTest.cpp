/*
 * Checks who the user is, what the user owns and what the user wears, for guests and for the
 * signed-in user 42. Ownership joins three sources: game data gives an id its sku, the shop
 * catalogue gives the sku its item id and stock flag, and the user's licences name item ids. Tests
 * therefore load game data and catalogue first, or leave one out on purpose to see the fallback.
 * Appearance lives both in per-slot preference keys and in one stored outfit document per user,
 * and the tests compare the two. The fixture records events in order, as listeners depend on the
 * sequence.
 */
#include "online/UserService.h"

#include <gtest/gtest.h>

#include "core/EventManager.h"
#include "core/StorageKeys.h"
#include "core/StorageManager.h"
#include "core/data/DataService.h"
#include "online/LocalPlayerOutfitUpdatedEvent.h"
#include "online/ShopService.h"
#include "online/UserClaimableRewardsUpdatedEvent.h"
#include "ui/PopupEvents.h"
#include "online/UserLoggedInEvent.h"
#include "online/UserUpdatedEvent.h"
#include "tests/online/OnlineTestBed.h"

namespace {

using nlohmann::json;
using onlinetest::OnlineTestBed;

constexpr const char* kKey = "uk-7f3c9a2e5b814d60a1c2";  // the stand-in's user 42

std::shared_ptr<const DataCosmetic> Cosmetic(int id, DataCosmeticType type, std::string sku,
                                             std::string internal = "Item") {
    auto c = std::make_shared<DataCosmetic>();
    c->id = id;
    c->type = type;
    c->sku = std::move(sku);
    c->internalName = std::move(internal);
    return c;
}

// A tiny game data document and the matching catalogue: stock items everyone owns, one
// licensed to user 42 (the cowboy hat), and unowned ones (crown, cat, dance).
GameDataDocument Document() {
    // The entries named "None" are what a locked hat or pet falls back to: 1000 for hats and 1 for
    // pets. They are missing from the catalogue below, yet they can be worn.
    GameDataDocument d;
    using T = DataCosmeticType;
    d.cosmetics = {Cosmetic(53, T::Skin, "cos-skin"),
                   Cosmetic(461, T::Hair, "cos-hair"),
                   Cosmetic(1000, T::Hat, "cos-hat-none", "None"),
                   Cosmetic(1001, T::Hat, "cos-hat-cowboy"),
                   Cosmetic(1002, T::Hat, "cos-hat-crown"),
                   Cosmetic(2000, T::Torso, "cos-torso"),
                   Cosmetic(2001, T::Torso, "cos-torso-red")};
    auto pet = [](int id, std::string sku, std::string internal) {
        auto p = std::make_shared<DataPet>();
        p->id = id;
        p->sku = std::move(sku);
        p->internalName = std::move(internal);
        return std::shared_ptr<const DataPet>(p);
    };
    d.pets = {pet(1, "pet-none", "None"), pet(2, "pet-cat", "Cat"), pet(3, "pet-dog", "Dog")};
    auto emote = [](int id, std::string sku) {
        auto e = std::make_shared<DataEmoteDance>();
        e->id = id;
        e->sku = std::move(sku);
        return std::shared_ptr<const DataEmoteDance>(e);
    };
    d.emoteDances = {emote(1, "emote-wave"), emote(2, "emote-dance"), emote(3, "emote-spin"), emote(4, "emote-clap")};
    return d;
}

// Skus here must match those in Document(), as they are the link between the two. A licence names
// the item id, not the cosmetic id: the cowboy hat is cosmetic 1001 but item 101.
const char* kCatalogue = R"({"status":"success","items":[
  {"id":1,"sku":"cos-skin","is_stock":true},{"id":2,"sku":"cos-hair","is_stock":true},
  {"id":3,"sku":"cos-torso","is_stock":true},{"id":4,"sku":"cos-torso-red","is_stock":true},
  {"id":101,"sku":"cos-hat-cowboy"},{"id":102,"sku":"cos-hat-crown"},
  {"id":5,"sku":"pet-dog","is_stock":true},{"id":103,"sku":"pet-cat"},
  {"id":6,"sku":"emote-wave","is_stock":true},{"id":104,"sku":"emote-dance"},
  {"id":7,"sku":"emote-spin","is_stock":true},{"id":8,"sku":"emote-clap","is_stock":true}]})";

// Outfit, update and login events go into one shared list, which is what lets a test check their
// order across types.
class UserServiceTest : public OnlineTestBed {
protected:
    void SetUp() override {
        OnlineTestBed::SetUp();
        EventManager::Instance()->Subscribe<LocalPlayerOutfitUpdatedEvent>(
            [this](const LocalPlayerOutfitUpdatedEvent& e) {
                outfits.push_back(e);
                order.push_back("outfit");
            });
        // An update without a user, as raised on sign-out, is recorded under its own word.
        EventManager::Instance()->Subscribe<UserUpdatedEvent>(
            [this](const UserUpdatedEvent& e) { order.push_back(e.user ? "updated" : "updated-none"); });
        EventManager::Instance()->Subscribe<UserLoggedInEvent>(
            [this](const UserLoggedInEvent&) { order.push_back("loggedIn"); });
    }
    void LoadGameData() { DataService::Instance()->TakeIn(Document()); }
    // Returns after the catalogue has arrived. Until then ownership cannot be looked up, and the
    // service neither draws nor saves an outfit.
    void LoadCatalogue() {
        backend.Script("/api/shop/available", {200, kCatalogue, "application/json", {}});
        ShopService::Instance()->FetchShopData();
        ASSERT_TRUE(Settle());
        ASSERT_TRUE(ShopService::Instance()->IsDataLoaded());
    }
    ApiUser User42() {
        ApiUser user;
        user.id = 42;
        user.key = kKey;
        user.friend_code = "Ann#4242";
        // The middle number is the catalogue's item id for the cowboy hat.
        user.licenses = {{1, 101, 0}};  // quantity 0 still owns it
        return user;
    }
    UserService& Users() { return *UserService::Instance(); }
    StorageManager& Store() { return *StorageManager::Instance(); }

    std::vector<LocalPlayerOutfitUpdatedEvent> outfits;
    std::vector<std::string> order;
};

// A guest has no licences, so the draw is limited to stock items and the "None" entry. Of the
// three hats that leaves 1000, while the torso may be 2000 or 2001. The test holds for any outcome
// of the draw, as it compares the stored values with each other and not with fixed ids.
TEST_F(UserServiceTest, GuestFirstStartDrawsOneRandomOutfitAndReusesIt) {
    LoadGameData();
    LoadCatalogue();
    Users().FetchUserBodyEquippment();
    ASSERT_TRUE(Store().GetBool(StorageKeys::SetRandomOutfit, false));
    const std::string stored = Store().GetString(StorageKeys::UserOutfitGuest, "");
    json outfit = json::parse(stored);
    EXPECT_EQ(outfit["id"], 0);
    ASSERT_TRUE(outfit["cosmeticsIds"].is_array());
    // Skin, Hair, Hat and Torso exist in the data: one each, never a locked one.
    ASSERT_EQ(Users().GetBodyEquippment().size(), 12u + 4u);
    // The first 12 entries are the slot values and the drawn items are appended after them, one
    // for each of the four types present in the data.
    std::vector<int> drawn(Users().GetBodyEquippment().begin() + 12, Users().GetBodyEquippment().end());
    // The saved outfit is the whole appearance, ids naming no cosmetic dropped.
    std::vector<int> known;
    // Slot values may name cosmetics this small document does not have. The stored outfit leaves
    // them out, so the expected list is filtered the same way.
    for (int id : Users().GetBodyEquippment()) {
        if (DataService::Instance()->GetCosmeticById(id)) known.push_back(id);
    }
    EXPECT_EQ(outfit["cosmeticsIds"].get<std::vector<int>>(), known);
    for (int id : drawn) {
        auto c = DataService::Instance()->GetCosmeticById(id);
        ASSERT_TRUE(c);
        EXPECT_NE(c->sku, "cos-hat-crown");
        EXPECT_NE(c->sku, "cos-hat-cowboy");
        // Each drawn item is also written to its slot key. The default of -5 matches no drawn id,
        // so a key that was not written fails the check.
        EXPECT_EQ(Store().GetInt(StorageKeys::PlayerEquip(EnumName(c->type)), -5), id);
    }
    EXPECT_EQ(outfit["gender"], static_cast<int>(Users().GetBodyGender()));

    // The next start takes the stored outfit and draws nothing: the same item wins every slot.
    auto wearing = [] {
        // When a type occurs more than once, the later entry is the one worn. Drawn items come
        // after the slot values and so override them.
        std::map<DataCosmeticType, int> last;
        for (int id : UserService::Instance()->GetBodyEquippment()) {
            if (auto c = DataService::Instance()->GetCosmeticById(id)) last[c->type] = id;
        }
        return last;
    };
    auto before = wearing();
    Users().FetchUserBodyEquippment();
    // The two lists may differ in length, since the stored outfit has no unknown ids, so the item
    // that wins each type is compared.
    EXPECT_EQ(wearing(), before);
    EXPECT_EQ(Store().GetString(StorageKeys::UserOutfitGuest, ""), stored);
    // One outfit event for each of the two fetches, whether the outfit was drawn or read back.
    EXPECT_EQ(outfits.size(), 2u);
}

TEST_F(UserServiceTest, WithoutDataOrCatalogueAGuestGetsTheSlotValuesTwiceAndNoDraw) {
    struct Case {
        const char* name;
        bool data, catalogue;
    } cases[] = {{"no game data", false, true}, {"no catalogue", true, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets its own engine, so game data or a catalogue loaded for one case cannot
        // reach the other. The connection settings belong to an engine and have to be given again.
        engine::Engine local(onlinetest::Config());
        ApiSettings& settings = ApiService::Settings(local);
        settings.scheme = "http";
        settings.domainOverride = backend.Domain();
        if (c.data) DataService::Instance()->TakeIn(Document());
        if (c.catalogue) {
            backend.Script("/api/shop/available", {200, kCatalogue, "application/json", {}});
            ShopService::Instance()->FetchShopData();
            // Pump steps the fixture's engine, so this loop steps the local one itself. It gives
            // up after 5000 rounds of at least 2 ms, about ten seconds.
            for (int i = 0; i < 5000 && !ShopService::Instance()->IsDataLoaded(); ++i) {
                local.Step(1.0f / 60.0f);
                std::this_thread::sleep_for(std::chrono::milliseconds(2));
            }
            ASSERT_TRUE(ShopService::Instance()->IsDataLoaded());
        }
        UserService::Instance()->FetchUserBodyEquippment();
        const auto& ids = UserService::Instance()->GetBodyEquippment();
        // The 12 slot values are followed by the same 12 again, where a draw would have appended
        // its items.
        ASSERT_EQ(ids.size(), 24u);
        for (std::size_t i = 0; i < 12; ++i) {
            EXPECT_EQ(ids[i], StorageKeys::PlayerEquipDefaults[i].cosmeticId);
            EXPECT_EQ(ids[i + 12], ids[i]);
        }
        // Neither the flag nor an outfit is written, so the missing draw is not recorded as done.
        EXPECT_FALSE(StorageManager::Instance()->Has(StorageKeys::SetRandomOutfit));
        EXPECT_FALSE(StorageManager::Instance()->Has(StorageKeys::UserOutfitGuest));
    }
}

// Covers both directions: reading the slot keys and saving a choice. A locked emote becomes -1 and
// keeps its position, a locked pet becomes 1, and a locked hat becomes 1000.
TEST_F(UserServiceTest, UnownedChoicesFallBack) {
    LoadGameData();
    LoadCatalogue();
    Store().SetBool(StorageKeys::SetRandomOutfit, true);  // no first-outfit draw here
    Users().SetUser(User42(), false);
    Store().SetInt("emote3", 2);     // the dance is not owned
    Store().SetInt("playerPet", 2);  // nor is the cat
    Store().SetInt("playerEquipHat", 1002);
    Store().SetInt("playerEquipTorso", 9999);  // names no cosmetic: kept
    Users().FetchUserBodyEquippment();
    EXPECT_EQ(Users().GetEmotesEquipped(), (std::vector<int>{1, -1, -1, 4}));  // emote2 default is the dance too
    EXPECT_EQ(Users().GetPetId(), 1);
    // Index 2 is the hat slot and index 5 the torso slot. The crown is swapped because it is known
    // and locked, while 9999 has no cosmetic to check and stays.
    EXPECT_EQ(Users().GetBodyEquippment()[2], 1000);
    EXPECT_EQ(Users().GetBodyEquippment()[5], 9999);

    // The hat is left out of the choice on purpose: its slot key still holds the crown, and the
    // save has to settle that slot as well.
    std::map<DataCosmeticType, int32_t> choice{{DataCosmeticType::Skin, 53}, {DataCosmeticType::Torso, 2001}};
    std::vector<int32_t> emotes{1, 2, 3, 4};
    std::size_t mark = LogMark();
    Users().SetUserBodyEquippment(DataCosmeticGender::Female, choice, 2, &emotes);
    // The caller's list is corrected in place, so what the caller shows agrees with what was
    // stored. Emote 2 is the unowned dance; 1, 3 and 4 are stock.
    EXPECT_EQ(emotes, (std::vector<int32_t>{1, -1, 3, 4}));
    EXPECT_EQ(Store().GetInt("emote2", 0), -1);
    EXPECT_EQ(Store().GetInt("playerEquipHat", 0), 1000);
    // The map is filled in too: it had no hat entry before the call.
    EXPECT_EQ(choice.at(DataCosmeticType::Hat), 1000);
    EXPECT_EQ(Store().GetInt("playerPet", 0), 1);
    EXPECT_EQ(Users().GetEmotesEquipped(), emotes);

    choice[DataCosmeticType::Hat] = 1002;
    // A null emote list is accepted. The crown is now asked for outright and still ends as 1000,
    // while pet 3 is stock and is taken.
    Users().SetUserBodyEquippment(DataCosmeticGender::Female, choice, 3, nullptr);
    EXPECT_EQ(Store().GetInt("playerEquipHat", 0), 1000);
    EXPECT_EQ(Users().GetPetId(), 3);
    bool warned = false;
    for (const auto& line : LogSince(mark))
        warned |= line.find("Swapping 1002 to 1000 because cosmetic is locked...") != std::string::npos;
    EXPECT_TRUE(warned);

    choice[DataCosmeticType::Hat] = 1001;  // licensed
    Users().SetUserBodyEquippment(DataCosmeticGender::Female, choice, 0, nullptr);
    EXPECT_EQ(Store().GetInt("playerEquipHat", 0), 1001);
    // A signed-in user's outfit is stored under the user id, apart from the guest's, and Female is
    // stored as 1.
    json saved = json::parse(Store().GetString(StorageKeys::UserOutfit("42"), "{}"));
    EXPECT_EQ(saved["gender"], 1);
    EXPECT_NE(std::find(saved["cosmeticsIds"].begin(), saved["cosmeticsIds"].end(), 1001), saved["cosmeticsIds"].end());
    // The last call passed pet 0, which leaves the pet chosen before, 3, in place.
    EXPECT_EQ(Users().GetPetId(), 3);
}

// The stored outfit is checked again when read, as ownership may differ from when it was saved.
// From 53, 1002, 777 and 2001, the crown turns into 1000, 777 names no cosmetic and is dropped,
// and the order is kept.
TEST_F(UserServiceTest, AStoredOutfitSwapsLockedItemsWhenRead) {
    LoadGameData();
    LoadCatalogue();
    Users().SetUser(User42(), false);
    Store().SetString(StorageKeys::UserOutfit("42"), R"({"id":0,"cosmeticsIds":[53,1002,777,2001],"gender":1})");
    std::size_t mark = LogMark();
    Users().FetchUserBodyEquippment();
    EXPECT_EQ(Users().GetBodyEquippment(), (std::vector<int32_t>{53, 1000, 2001}));
    EXPECT_EQ(Users().GetBodyGender(), DataCosmeticGender::Female);
    bool warned = false;
    for (const auto& line : LogSince(mark)) warned |= line.find("Swapping 1002 to 1000") != std::string::npos;
    EXPECT_TRUE(warned);
    // Unreadable stored outfit: the slot defaults.
    Store().SetString(StorageKeys::UserOutfit("42"), "{broken");
    Users().FetchUserBodyEquippment();
    // Text that cannot be parsed counts as no outfit: the list has the 12 slot values instead of
    // the three stored items.
    EXPECT_EQ(Users().GetBodyEquippment().size(), 12u);
}

// Without a catalogue the service cannot tell what is owned. A save at that moment could replace
// good choices with fallbacks, so both the save call and SaveUserOutfit leave the stored values as
// they were.
TEST_F(UserServiceTest, NothingIsSavedWhileTheCatalogueIsUnloaded) {
    LoadGameData();
    Store().SetInt("playerEquipHat", 1001);
    Store().SetString(StorageKeys::UserOutfitGuest, R"({"id":0,"cosmeticsIds":[1001],"gender":0})");
    std::map<DataCosmeticType, int32_t> choice{{DataCosmeticType::Hat, 1001}};
    std::vector<int32_t> emotes{1, 2, 3, 4};
    Users().SetUserBodyEquippment(DataCosmeticGender::Male, choice, 3, &emotes);
    Users().SaveUserOutfit();
    EXPECT_EQ(Store().GetInt("playerEquipHat", 0), 1001);
    EXPECT_EQ(Store().GetString(StorageKeys::UserOutfitGuest, ""), R"({"id":0,"cosmeticsIds":[1001],"gender":0})");
    // Emote 2 would turn into -1 with the catalogue loaded; here the caller's list is left alone.
    EXPECT_EQ(emotes, (std::vector<int32_t>{1, 2, 3, 4}));
    EXPECT_FALSE(Store().Has("playerPet"));
    EXPECT_FALSE(outfits.empty());  // listeners still hear the unchanged appearance
}

// A user without a friend code gets the chooser popup on each SetUser, even with events turned
// off. The outfit event comes before the update, so listeners of the update find the new
// appearance announced, and the login event comes last.
TEST_F(UserServiceTest, SetUserOrderEventsAndSignOutDeletesExactlyTwoKeys) {
    LoadGameData();
    LoadCatalogue();
    int chooserBefore = 0;
    int choosers = 0;
    EventManager::Instance()->Subscribe<ShowPopupEvent>(
        [&](const ShowPopupEvent& e) { choosers += e.popupType == PopupType::FriendCodeChooser ? 1 : 0; });
    ApiUser user = User42();
    user.friend_code.reset();
    Users().SetUser(user, true);
    EXPECT_EQ(order, (std::vector<std::string>{"outfit", "updated", "loggedIn"}));
    EXPECT_EQ(choosers, chooserBefore + 1);
    Users().SetUser(user, false);  // silent, but the chooser still opens
    EXPECT_EQ(choosers, chooserBefore + 2);
    order.clear();
    Users().SetUser(User42(), true);
    // No login event this time, because a user was already set.
    EXPECT_EQ(order, (std::vector<std::string>{"outfit", "updated"}));
    EXPECT_EQ(choosers, chooserBefore + 2);
    // SetUser also stores the user, with events on or off, which is what the next start reads.
    EXPECT_EQ(Users().LoadUserKeyFromStorage(), kKey);

    // The flag is set by hand so that the sign-out has something to delete.
    Store().SetBool(StorageKeys::SetRandomOutfit, true);
    const std::vector<std::string> kept = {"playerEquipHat",
                                           "playerEquipGender",
                                           "emote1",
                                           "playerPet",
                                           StorageKeys::UserOutfit("42"),
                                           StorageKeys::UserOutfitGuest,
                                           StorageKeys::GuestUserName,
                                           StorageKeys::GuestUserAvatar};
    for (const auto& key : kept) {
        // Keys that already have a value keep it; the rest get a placeholder, so that each one is
        // there to survive the sign-out.
        if (!Store().Has(key)) Store().SetString(key, "x");
    }
    order.clear();
    Users().LogoutUser(true);
    EXPECT_FALSE(Store().Has(StorageKeys::User));
    EXPECT_FALSE(Store().Has(StorageKeys::SetRandomOutfit));
    for (const auto& key : kept) EXPECT_TRUE(Store().Has(key)) << key;
    EXPECT_FALSE(Users().IsLoggedIn());
    EXPECT_EQ(Users().GetUserKey(), "");
    EXPECT_FALSE(Users().GetClaimableRewards());
    // Sign-out raises the update without a user and no outfit event.
    EXPECT_EQ(order, (std::vector<std::string>{"updated-none"}));
    EXPECT_FALSE(Users().LoadUserKeyFromStorage());
}

// Game data is not loaded here: names and licences need just the user and the catalogue.
TEST_F(UserServiceTest, WhoTheUserIsAndWhatTheUserOwns) {
    LoadCatalogue();
    EXPECT_EQ(Users().GetUserName(), "Guest");
    EXPECT_EQ(Users().GetUserNameCode(), "Guest");
    EXPECT_EQ(Users().GetFullUsername(), "Guest");
    EXPECT_EQ(Users().GetUserAvatar(), "avatar-default");
    Store().SetString(StorageKeys::GuestUserName, "Bo");
    Store().SetString(StorageKeys::GuestUserAvatar, "avatar-owl");
    EXPECT_EQ(Users().GetUserName(), "Bo");
    EXPECT_EQ(Users().GetUserAvatar(), "avatar-owl");
    EXPECT_FALSE(Users().HasLicenseForItem("cos-hat-cowboy"));

    ApiUser user = User42();
    // An empty friend code counts as present, so the full name is empty. The short name falls back
    // to "Guest" and not to "Bo", as the stored guest name does not apply to a signed-in user.
    user.friend_code = "";
    Users().SetUser(user, false);
    EXPECT_EQ(Users().GetFullUsername(), "");
    EXPECT_EQ(Users().GetUserName(), "Guest");
    Users().SetUser(User42(), false);
    EXPECT_EQ(Users().GetUserName(), "Ann");
    EXPECT_EQ(Users().GetUserNameCode(), "4242");
    EXPECT_EQ(Users().GetFullUsername(), "Ann#4242");
    // The stored owl avatar belongs to the guest and is not used for the signed-in user either.
    EXPECT_EQ(Users().GetUserAvatar(), "avatar-default");
    EXPECT_EQ(Users().GetUserId(), 42);

    struct Case {
        const char* sku;
        bool owned;
    } cases[] = {{"cos-hat-cowboy", true}, {"cos-skin", true}, {"cos-hat-crown", false}, {"not-in-catalogue", false}};
    // Owned means licensed or stock. The crown is in the catalogue with neither, and a sku the
    // catalogue does not know counts as not owned.
    for (const auto& c : cases) EXPECT_EQ(Users().HasLicenseForItem(c.sku), c.owned) << c.sku;
    EXPECT_EQ(Users().GetLicenseForItem("cos-hat-cowboy")->quantity, 0);
    EXPECT_FALSE(Users().GetLicenseForItem("cos-skin"));  // stock: owned without a licence
    // An avatar's own flag decides: with the unowned crown's sku it is still unlocked until the
    // flag is set.
    DataAvatar avatar;
    avatar.sku = "cos-hat-crown";
    EXPECT_FALSE(Users().IsDataAvatarLocked(avatar));
    avatar.locked = true;
    EXPECT_TRUE(Users().IsDataAvatarLocked(avatar));
    // The two null cases differ: a null pet counts as locked, a null cosmetic as unlocked.
    EXPECT_TRUE(Users().IsDataPetLocked(static_cast<const DataPet*>(nullptr)));
    EXPECT_FALSE(Users().IsDataCosmeticLocked(static_cast<const DataCosmetic*>(nullptr)));
}

TEST_F(UserServiceTest, StoredUserIsRestoredAtOnceThenRefreshed) {
    json stored = {{"id", 42}, {"key", kKey}, {"friend_code", "Ann#4242"}, {"coins", 1}};
    Store().SetString(StorageKeys::User, stored.dump());
    auto restored = Users().LoadUserFromStorage();
    ASSERT_TRUE(restored);
    EXPECT_EQ(Users().GetUser()->coins, 1);
    // No frame has been stepped yet, so at most the outfit event may have been raised; the update
    // event belongs to the refresh.
    EXPECT_TRUE(order.empty() || order == std::vector<std::string>{"outfit"});
    ASSERT_TRUE(Settle());
    EXPECT_EQ(Users().GetUser()->coins, 5000);  // the stand-in's record
    EXPECT_EQ(order.back(), "updated");

    Store().SetString(StorageKeys::User, "not json");
    EXPECT_FALSE(Users().LoadUserKeyFromStorage());
}

// Each event is recorded as whether it carried a list. A guest's fetch answers at once with none,
// and a user's fetch brings one after the network reply.
TEST_F(UserServiceTest, ClaimableRewardsKeepTheirListOnFailure) {
    std::vector<bool> seen;
    EventManager::Instance()->Subscribe<UserClaimableRewardsUpdatedEvent>(
        [&](const UserClaimableRewardsUpdatedEvent& e) { seen.push_back(e.claimableRewards.has_value()); });
    Users().FetchClaimableRewards();  // guest
    EXPECT_EQ(seen, std::vector<bool>{false});
    Users().SetUser(User42(), false);
    Users().FetchClaimableRewards();
    ASSERT_TRUE(Settle());
    ASSERT_TRUE(Users().GetClaimableRewards());
    EXPECT_EQ(Users().GetClaimableRewards()->at(0).name, "daily_login");
    backend.Script("/api/reward/available", {500, "", "application/json", {}});
    std::size_t mark = LogMark();
    Users().FetchClaimableRewards();
    ASSERT_TRUE(Settle());
    ASSERT_TRUE(Users().GetClaimableRewards());
    // Still two events, one from the guest and one from the good fetch: the failure is logged and
    // listeners are not told.
    EXPECT_EQ(seen.size(), 2u);
    bool logged = false;
    for (const auto& line : LogSince(mark)) {
        logged |= line.find("Failed to load claimable user rewards: 500: Internal Server Error") != std::string::npos;
    }
    EXPECT_TRUE(logged);
}

}  // namespace
