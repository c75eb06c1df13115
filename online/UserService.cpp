/*
 * Keeps the signed-in user, their rewards and the local player's appearance, and decides which
 * cosmetics, pets, emotes and avatars are locked. SetUser is the hub: it stores the user, rebuilds
 * the appearance from storage and raises the events. Ownership is judged by finding the item in
 * ShopService by sku and then a license in the user, so it needs the shop catalogue; the paths
 * that save an outfit check CanJudgeOwnership first. Storage keeps per-slot choices as well as
 * whole outfits, the latter under a key for each user or for the guest.
 */
#include "online/UserService.h"

#include <nlohmann/json.hpp>

#include "core/Censor.h"
#include "core/EventManager.h"
#include "core/Logger.h"
#include "core/StorageKeys.h"
#include "core/StorageManager.h"
#include "core/data/DataService.h"
#include "core/data/DefaultCosmetics.h"
#include "core/serialization/JsonEnum.h"
#include "core/serialization/JsonFields.h"
#include "online/ApiLogMask.h"
#include "online/ApiService.h"
#include "online/LocalPlayerOutfitUpdatedEvent.h"
#include "online/ShopService.h"
#include "online/UserClaimableRewardsUpdatedEvent.h"
#include "online/UserLoggedInEvent.h"
#include "online/UserUpdatedEvent.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Ref.h"
#include "ui/PopupEvents.h"

namespace {

constexpr const char* kPlayerPet = "playerPet";
constexpr int32_t kDefaultPet = 1;

StorageManager* Store() { return StorageManager::Instance(); }

// Callers must handle null. Lookups then find nothing: a cosmetic keeps its id, while a pet falls
// back to its default and an emote to -1.
DataService* Data() { return Singleton<DataService>::HasInstance() ? DataService::Instance() : nullptr; }

std::string FirstPart(const std::string& code) { return code.substr(0, code.find('#')); }

// "Ann#42#x" gives "42", "Ann" gives an empty string.
std::string SecondPart(const std::string& code) {
    auto hash = code.find('#');
    if (hash == std::string::npos) return {};
    auto rest = code.substr(hash + 1);
    return rest.substr(0, rest.find('#'));
}

// Stored numbers can be anything; one outside 0 to Monster becomes Male instead of an enum value
// without a name.
DataCosmeticGender GenderOf(int32_t value) {
    if (value < 0 || value > static_cast<int32_t>(DataCosmeticGender::Monster)) return DataCosmeticGender::Male;
    return static_cast<DataCosmeticGender>(value);
}

// {"id":0,"cosmeticsIds":[...],"gender":n}
std::string OutfitJson(const DataOutfit& outfit) {
    nlohmann::json j;
    j["id"] = 0;
    j["cosmeticsIds"] = outfit.cosmeticsIds;
    j["gender"] = static_cast<int32_t>(outfit.gender);
    return j.dump();
}

// Empty, null and malformed text all read as no outfit, so a damaged entry sends callers to their
// fallback instead of throwing.
std::optional<DataOutfit> ParseOutfit(const std::string& text) {
    if (text.empty()) return std::nullopt;
    try {
        auto j = nlohmann::json::parse(text);
        if (j.is_null()) return std::nullopt;
        DataOutfit outfit;
        ReadJson(j, outfit);
        outfit.cosmetics.reset();
        return outfit;
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

}  // namespace

void UserService::OnInit() {
    if (DataService* data = DataService::Instance()) {
        // The source looks the service up on each call, so DataService is handed no pointer that
        // could outlive this service.
        data->SetLockProviderSource([]() -> const DataLockProvider* {
            return Singleton<UserService>::HasInstance() ? UserService::Instance() : nullptr;
        });
    }
}

// --- account ---

std::string UserService::GetUserName() const {
    // A signed-in user without a friend code also goes by the stored guest name. The fallback to
    // "Guest" comes after the censor, so it also covers a name that comes out of it empty.
    std::string name = user && user->friend_code
                           ? FirstPart(*user->friend_code)
                           : Store()->GetString(StorageKeys::GuestUserName, StorageKeys::DefaultGuestUserName);
    std::string shown = Censor::Execute(std::string_view(name));
    return shown.empty() ? "Guest" : shown;
}

std::string UserService::GetUserNameCode() const {
    if (!user || !user->friend_code) return "Guest";
    return SecondPart(*user->friend_code);
}

std::string UserService::GetFullUsername() const { return user && user->friend_code ? *user->friend_code : "Guest"; }

std::string UserService::GetUserAvatar() const {
    std::string avatar =
        user ? user->avatar : Store()->GetString(StorageKeys::GuestUserAvatar, StorageKeys::DefaultGuestUserAvatar);
    return avatar.empty() ? "avatar-default" : avatar;
}

// shouldTriggerEvent covers only the user events: the outfit event from FetchUserBodyEquippment
// and the friend code popup go out either way. Listeners get UserUpdatedEvent before
// UserLoggedInEvent, and the latter only when no user was set before.
void UserService::SetUser(const ApiUser& newUser, bool shouldTriggerEvent) {
    bool hadUser = user != nullptr;
    user = std::make_shared<const ApiUser>(newUser);
    // Needs the new user in place, because the outfit key and the license checks read it.
    FetchUserBodyEquippment();
    Store()->SetString(StorageKeys::User, WriteJson<nlohmann::json>(newUser).dump());
    if (shouldTriggerEvent && Singleton<EventManager>::HasInstance()) {
        UserUpdatedEvent updated;
        updated.user = user;
        EventManager::Instance()->Trigger(updated);
        if (!hadUser) {
            UserLoggedInEvent loggedIn;
            loggedIn.user = user;
            EventManager::Instance()->Trigger(loggedIn);
        }
    }
    if ((!newUser.friend_code || newUser.friend_code->empty()) && Singleton<EventManager>::HasInstance()) {
        ShowPopupEvent chooser;
        chooser.popupType = PopupType::FriendCodeChooser;
        EventManager::Instance()->Trigger(chooser);
    }
}

void UserService::LogoutUser(bool shouldTriggerEvent) {
    user = nullptr;
    Store()->Delete(StorageKeys::User);
    // Lets a later fetch roll a random first outfit again, provided no guest outfit is stored.
    Store()->Delete(StorageKeys::SetRandomOutfit);
    SetClaimableRewards(std::nullopt);
    if (shouldTriggerEvent && Singleton<EventManager>::HasInstance()) {
        EventManager::Instance()->Trigger(UserUpdatedEvent{});
    }
}

namespace {

std::optional<ApiUser> ReadStoredUser(StorageManager* store) {
    std::string text = store->GetString(StorageKeys::User, "");
    if (text.empty()) return std::nullopt;
    try {
        auto j = nlohmann::json::parse(text);
        if (!j.is_object()) return std::nullopt;
        ApiUser stored;
        ReadJson(j, stored);
        return stored;
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

}  // namespace

std::optional<std::string> UserService::LoadUserKeyFromStorage() const {
    auto stored = ReadStoredUser(Store());
    if (!stored) return std::nullopt;
    return stored->key;
}

// Works in two steps: the stored user is set at once without user events, then the server's copy
// replaces it with them. A failed request leaves the stored user in place. As a user is already
// set by then, the refresh raises UserUpdatedEvent but no UserLoggedInEvent, unless a logout came
// in between.
std::shared_ptr<const ApiUser> UserService::LoadUserFromStorage() {
    auto stored = ReadStoredUser(Store());
    if (!stored) return nullptr;
    SetUser(*stored, false);
    // Taken before the request, so the caller gets the stored user even if the answer has replaced
    // it by the time this returns.
    std::shared_ptr<const ApiUser> kept = user;
    if (ApiService* api = ApiService::Instance()) {
        engine::Ref<UserService> self(this);
        std::string key = stored->key;
        api->GetUser(
            key,
            [self](const ApiGetUserResponse& answer) {
                if (!self) return;
                if (!answer.user) {
                    Logger::Error("Unable to update user data from API: {0}", "the answer carries no user");
                    return;
                }
                self->SetUser(*answer.user, true);
            },
            [key](const ApiError& error) {
                Logger::Error("Unable to update user data from API: {0}", ApiLogMask::Mask(error.message, key));
            });
    }
    return kept;
}

// --- claimable rewards ---

void UserService::SetClaimableRewards(ClaimableRewards rewards) {
    claimableRewards = std::move(rewards);
    if (!Singleton<EventManager>::HasInstance()) return;
    UserClaimableRewardsUpdatedEvent updated;
    updated.claimableRewards = claimableRewards;
    EventManager::Instance()->Trigger(updated);
}

// Signed out, the rewards are cleared; on a failed request the earlier ones stay.
void UserService::FetchClaimableRewards() {
    if (!user) {
        SetClaimableRewards(std::nullopt);
        return;
    }
    ApiService* api = ApiService::Instance();
    if (!api) return;
    engine::Ref<UserService> self(this);
    std::string key = user->key;
    api->GetUserRewards(
        key,
        [self](const ApiGetUserRewardsResponse& answer) {
            if (self) self->SetClaimableRewards(answer.types);
        },
        [key](const ApiError& error) {
            Logger::Error("Failed to load claimable user rewards: {0}", ApiLogMask::Mask(error.message, key));
        });
}

// --- ownership ---

const ApiUserLicense* UserService::GetLicenseForItem(const ApiShopItem* item) const {
    // The result points into the current user's license list, so do not keep it past SetUser or
    // LogoutUser.
    if (!user || !item) return nullptr;
    for (const auto& license : user->licenses) {
        if (license.item_id == item->id) return &license;
    }
    return nullptr;
}

bool UserService::HasLicenseForItem(const ApiShopItem* item) const {
    return item && (item->is_stock || GetLicenseForItem(item) != nullptr);
}

const ApiUserLicense* UserService::GetLicenseForItem(const std::string& sku) const {
    ShopService* shop = ShopService::Instance();
    return shop ? GetLicenseForItem(shop->GetItemBySku(sku).get()) : nullptr;
}

// Until the catalogue is loaded no sku is found, so everything looked up here counts as unowned.
bool UserService::HasLicenseForItem(const std::string& sku) const {
    ShopService* shop = ShopService::Instance();
    return shop && HasLicenseForItem(shop->GetItemBySku(sku).get());
}

bool UserService::IsDataCosmeticLocked(const DataCosmetic& c) const {
    if (c.internalName == "None") return false;
    return !HasLicenseForItem(c.sku);
}
bool UserService::IsDataPetLocked(const DataPet& p) const {
    if (p.internalName == "None") return false;
    return !HasLicenseForItem(p.sku);
}
bool UserService::IsDataEmoteDanceLocked(const DataEmoteDance& e) const { return !HasLicenseForItem(e.sku); }
bool UserService::IsDataAvatarLocked(const DataAvatar& a) const { return a.locked && !HasLicenseForItem(a.sku); }
// Null is judged differently by kind: a missing cosmetic counts as unlocked, a missing pet, emote
// or avatar as locked. The pet and emote validators below rely on this for ids without a record.
bool UserService::IsDataCosmeticLocked(const DataCosmetic* c) const { return c && IsDataCosmeticLocked(*c); }
bool UserService::IsDataPetLocked(const DataPet* p) const { return !p || IsDataPetLocked(*p); }
bool UserService::IsDataEmoteDanceLocked(const DataEmoteDance* e) const { return !e || IsDataEmoteDanceLocked(*e); }
bool UserService::IsDataAvatarLocked(const DataAvatar* a) const { return !a || IsDataAvatarLocked(*a); }

// Must hold before lock results are written to storage, or owned items would be saved as defaults.
bool UserService::CanJudgeOwnership() {
    ShopService* shop = ShopService::Instance();
    return shop && shop->IsDataLoaded();
}

// --- appearance ---

int32_t UserService::GetDefaultCosmetic(DataCosmeticType type, DataCosmeticGender gender) {
    return DefaultCosmetics::ForSlot(type, gender);
}

std::shared_ptr<const DataCosmetic> UserService::GetBodyEquippment(DataCosmeticType type) const {
    DataService* data = Data();
    if (!data) return nullptr;
    for (int32_t id : bodyEquippment) {
        auto cosmetic = data->GetCosmeticById(id);
        if (cosmetic && cosmetic->type == type) return cosmetic;
    }
    return data->GetCosmeticById(GetDefaultCosmetic(type, bodyGender));
}

std::string UserService::OutfitKey() const {
    return user ? StorageKeys::UserOutfit(std::to_string(user->id)) : std::string(StorageKeys::UserOutfitGuest);
}

// Picks the outfit source in order: the user's saved outfit, else the per-slot choices with the
// guest outfit, or with defaults, or with a random first outfit. An outfit's own gender overrides
// the stored one. Pet and emotes have their own keys and are read the same way in each case.
void UserService::FetchUserBodyEquippment() {
    StorageManager* store = Store();
    bodyGender = GenderOf(store->GetInt(StorageKeys::PlayerEquipGender, StorageKeys::DefaultPlayerEquipGender));
    bodyEquippment.clear();

    std::string userOutfitKey = user ? StorageKeys::UserOutfit(std::to_string(user->id)) : std::string();
    // A saved outfit that cannot be read falls back to the per-slot choices rather than to the
    // guest outfit.
    if (user && store->Has(userOutfitKey)) {
        if (auto outfit = FetchOutfitAndValidate(userOutfitKey)) {
            bodyGender = outfit->gender;
            bodyEquippment.insert(bodyEquippment.end(), outfit->cosmeticsIds.begin(), outfit->cosmeticsIds.end());
        } else {
            FetchDefaultBodyEquippment();
        }
    } else {
        for (const auto& slot : StorageKeys::PlayerEquipDefaults) {
            bodyEquippment.push_back(FetchCosmeticAndValidate(StorageKeys::PlayerEquip(slot.slot), slot.cosmeticId));
        }
        DataService* data = Data();
        if (store->Has(StorageKeys::UserOutfitGuest)) {
            if (auto outfit = FetchOutfitAndValidate(StorageKeys::UserOutfitGuest)) {
                bodyGender = outfit->gender;
                bodyEquippment.insert(bodyEquippment.end(), outfit->cosmeticsIds.begin(), outfit->cosmeticsIds.end());
            }
        } else if (!data || !data->IsDataLoaded() || store->Has(StorageKeys::SetRandomOutfit) || !CanJudgeOwnership()) {
            // Without the catalogue every item reads as locked: the first outfit waits for it.
            FetchDefaultBodyEquippment();
        } else {
            bodyGender =
                GetEngine().GetRandom().Value() <= 0.5f ? DataCosmeticGender::Female : DataCosmeticGender::Male;
            for (const auto& cosmetic : data->GetRandomOutfit(true)) {
                if (!cosmetic) continue;
                bodyEquippment.push_back(cosmetic->id);
                store->SetInt(StorageKeys::PlayerEquip(EnumName(cosmetic->type)), cosmetic->id);
            }
            SaveUserOutfit();
            // Stops the next fetch from rolling again; LogoutUser removes it.
            store->SetBool(StorageKeys::SetRandomOutfit, true);
        }
    }

    petId = FetchPetAndValidate(kDefaultPet);
    emotesEquipped.clear();
    // Pushes an entry for each slot, -1 included, so index 0 stays slot 1 and index 3 slot 4.
    for (int i = 1; i <= 4; ++i) {
        emotesEquipped.push_back(FetchEmoteAndValidate(StorageKeys::Emote(i), StorageKeys::DefaultEmote(i)));
    }
    RaiseOutfitUpdated();
}

void UserService::FetchDefaultBodyEquippment() {
    bodyGender = GenderOf(Store()->GetInt(StorageKeys::PlayerEquipGender, StorageKeys::DefaultPlayerEquipGender));
    for (const auto& slot : StorageKeys::PlayerEquipDefaults) {
        bodyEquippment.push_back(FetchCosmeticAndValidate(StorageKeys::PlayerEquip(slot.slot), slot.cosmeticId));
    }
}

// Only a cosmetic that is found and locked is replaced; an id without a record is kept, since its
// lock state is unknown.
int32_t UserService::FetchCosmeticAndValidate(const std::string& key, int32_t defaultId) const {
    int32_t id = Store()->GetInt(key, defaultId);
    DataService* data = Data();
    auto cosmetic = data ? data->GetCosmeticById(id) : nullptr;
    return cosmetic && IsDataCosmeticLocked(*cosmetic) ? defaultId : id;
}

// Stricter than for cosmetics: a pet without a record also becomes the default.
int32_t UserService::FetchPetAndValidate(int32_t defaultId) const {
    int32_t id = Store()->GetInt(kPlayerPet, defaultId);
    DataService* data = Data();
    auto pet = data ? data->GetPetById(id) : nullptr;
    return IsDataPetLocked(pet.get()) ? defaultId : id;
}

// defaultId is used only when nothing is stored, and is checked like any other id; a locked or
// unknown emote leaves the slot empty instead of falling back to it.
int32_t UserService::FetchEmoteAndValidate(const std::string& key, int32_t defaultId) const {
    int32_t id = Store()->GetInt(key, defaultId);
    DataService* data = Data();
    auto emote = data ? data->GetEmoteDanceById(id) : nullptr;
    return IsDataEmoteDanceLocked(emote.get()) ? -1 : id;
}

// Locked entries are swapped for their slot's default and null ones dropped: with ids 12, 30, 99,
// where 30 is locked with default 5 and 99 resolves to null, the result is 12, 5.
void UserService::ValidateOutfit(DataOutfit& outfit) const {
    std::vector<int32_t> ids;
    const auto& cosmetics = outfit.GetCosmetics();
    for (const auto& cosmetic : cosmetics) {
        if (!cosmetic) continue;
        if (IsDataCosmeticLocked(*cosmetic)) {
            int32_t replacement = GetDefaultCosmetic(cosmetic->type, outfit.gender);
            Logger::Warning("Swapping {0} to {1} because cosmetic is locked...", cosmetic->id, replacement);
            ids.push_back(replacement);
        } else {
            ids.push_back(cosmetic->id);
        }
    }
    outfit.cosmeticsIds = std::move(ids);
    outfit.cosmetics.reset();
}

// Corrects only the returned copy: the store keeps the locked id, so the cosmetic returns in a
// later fetch once it is owned.
std::optional<DataOutfit> UserService::FetchOutfitAndValidate(const std::string& key) const {
    auto outfit = ParseOutfit(Store()->GetString(key, ""));
    if (outfit) ValidateOutfit(*outfit);
    return outfit;
}

void UserService::ValidateOutfitAndSave(std::optional<DataOutfit> outfit, const std::string& key) const {
    if (!outfit) return;
    ValidateOutfit(*outfit);
    Store()->SetString(key, OutfitJson(*outfit));
}

void UserService::SaveUserOutfit() {
    // With the catalogue unloaded every choice reads as locked; saving now would overwrite them.
    if (!CanJudgeOwnership()) return;
    DataOutfit outfit;
    outfit.gender = bodyGender;
    outfit.cosmeticsIds = bodyEquippment;
    ValidateOutfitAndSave(outfit, OutfitKey());
}

// The map is updated along with storage, so the caller sees what was saved: with default 5, a
// locked 30 becomes 5, a missing slot is added as 5, and an owned 12 stays.
int32_t UserService::ValidateEquipmentAndSave(std::map<DataCosmeticType, int32_t>& equippement, DataCosmeticType slot,
                                              const std::string& key, int32_t defaultId) const {
    auto it = equippement.find(slot);
    int32_t id = it != equippement.end() ? it->second : defaultId;
    if (it != equippement.end()) {
        DataService* data = Data();
        auto cosmetic = data ? data->GetCosmeticById(id) : nullptr;
        if (cosmetic && IsDataCosmeticLocked(*cosmetic)) {
            Logger::Warning("Swapping {0} to {1} because cosmetic is locked...", id, defaultId);
            id = defaultId;
        }
    }
    equippement[slot] = id;
    Store()->SetInt(key, id);
    return id;
}

int32_t UserService::ValidatePetAndSave(int32_t id, int32_t defaultId) const {
    DataService* data = Data();
    auto pet = data ? data->GetPetById(id) : nullptr;
    int32_t result = IsDataPetLocked(pet.get()) ? defaultId : id;
    Store()->SetInt(kPlayerPet, result);
    return result;
}

int32_t UserService::ValidateEmoteAndSave(int32_t id, const std::string& key) const {
    DataService* data = Data();
    auto emote = data ? data->GetEmoteDanceById(id) : nullptr;
    int32_t result = IsDataEmoteDanceLocked(emote.get()) ? -1 : id;
    Store()->SetInt(key, result);
    return result;
}

// equippement and emotesIds are corrected in place, so the caller sees any replacements; when the
// catalogue is not loaded they stay untouched.
void UserService::SetUserBodyEquippment(DataCosmeticGender gender, std::map<DataCosmeticType, int32_t>& equippement,
                                        int32_t newPetId, std::vector<int32_t>* emotesIds) {
    if (!CanJudgeOwnership()) {
        // Every choice would read as locked and be stored as a default: keep what is stored.
        Logger::Warning("Appearance not saved: the shop catalogue is not loaded yet");
        // Listeners still get the event, with the unchanged appearance, so a view showing the new
        // choice can go back.
        RaiseOutfitUpdated();
        return;
    }
    StorageManager* store = Store();
    store->SetInt(StorageKeys::PlayerEquipGender, static_cast<int32_t>(gender));
    for (const auto& slot : StorageKeys::PlayerEquipDefaults) {
        auto type = EnumFromName<DataCosmeticType>(slot.slot);
        if (!type) continue;
        ValidateEquipmentAndSave(equippement, *type, StorageKeys::PlayerEquip(slot.slot), slot.cosmeticId);
    }
    bodyGender = gender;
    bodyEquippment.clear();
    // Has to follow the validation above, which put the replacements into the map. The ids come
    // out in the order of the DataCosmeticType values, as std::map sorts its keys.
    for (const auto& [type, id] : equippement) bodyEquippment.push_back(id);
    // Zero or a negative id means no change of pet.
    if (newPetId > 0) petId = ValidatePetAndSave(newPetId, kDefaultPet);
    // Null or an empty list leaves the emotes as they are; otherwise entry 0 is saved as slot 1,
    // entry 1 as slot 2.
    if (emotesIds && !emotesIds->empty()) {
        for (std::size_t i = 0; i < emotesIds->size(); ++i) {
            (*emotesIds)[i] = ValidateEmoteAndSave((*emotesIds)[i], StorageKeys::Emote(static_cast<int>(i) + 1));
        }
        emotesEquipped = *emotesIds;
    }
    // Reads bodyGender and bodyEquippment, so it comes after both are set.
    SaveUserOutfit();
    RaiseOutfitUpdated();
}

void UserService::RaiseOutfitUpdated() {
    if (!Singleton<EventManager>::HasInstance()) return;
    LocalPlayerOutfitUpdatedEvent updated;
    updated.gender = bodyGender;
    updated.equippment = bodyEquippment;
    updated.petId = petId;
    updated.emotesIds = emotesEquipped;
    EventManager::Instance()->Trigger(updated);
}
