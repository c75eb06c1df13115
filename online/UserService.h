/*
 * Holds one shared user record and, beside it, the local appearance as a gender, body ids, a pet
 * id and emote ids. A null record means guest, and the small getters then answer 0 or an empty
 * string instead of failing. Ownership questions go through licenses and the lock queries it
 * answers as a DataLockProvider. The private validators take or read a choice and return an id, or
 * an outfit, for the caller to store.
 */
#pragma once
// The signed-in user (or a guest): who the user is, what the user owns, the local player's
// appearance validated against ownership, the reward tracks, and the stored account.
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/Singleton.h"
#include "core/data/DataAvatar.h"
#include "core/data/DataCosmetic.h"
#include "core/data/DataCosmeticGender.h"
#include "core/data/DataCosmeticType.h"
#include "core/data/DataEmoteDance.h"
#include "core/data/DataLockProvider.h"
#include "core/data/DataOutfit.h"
#include "core/data/DataPet.h"
#include "online/records/ApiShopItem.h"
#include "online/records/ApiUser.h"
#include "online/records/ApiUserClaimableReward.h"

class UserService : public Singleton<UserService>, public DataLockProvider {
public:
    using ClaimableRewards = std::optional<std::vector<ApiUserClaimableReward>>;

    // --- account ---
    bool IsLoggedIn() const { return user != nullptr; }
    // The record is shared and read-only, so a caller that keeps the pointer still has a valid
    // record after the service replaces or drops its own. Null for a guest.
    std::shared_ptr<const ApiUser> GetUser() const { return user; }
    // A guest reads as 0, so test IsLoggedIn() rather than the id to tell whether someone is
    // signed in.
    int32_t GetUserId() const { return user ? user->id : 0; }
    std::string GetUserKey() const { return user ? user->key : std::string(); }
    std::string GetUserName() const;
    std::string GetUserNameCode() const;
    std::string GetFullUsername() const;
    std::string GetUserAvatar() const;
    void SetUser(const ApiUser& user, bool shouldTriggerEvent);
    void LogoutUser(bool shouldTriggerEvent);
    std::optional<std::string> LoadUserKeyFromStorage() const;
    // Puts the stored user in place at once, then asks the backend for the current record.
    std::shared_ptr<const ApiUser> LoadUserFromStorage();

    // --- claimable rewards ---
    const ClaimableRewards& GetClaimableRewards() const { return claimableRewards; }
    // No value and an empty list are different states here: std::nullopt holds no list at all,
    // while an empty vector is a list without rewards.
    void SetClaimableRewards(ClaimableRewards rewards);
    void FetchClaimableRewards();

    // --- ownership ---
    const ApiUserLicense* GetLicenseForItem(const ApiShopItem* item) const;
    bool HasLicenseForItem(const ApiShopItem* item) const;
    const ApiUserLicense* GetLicenseForItem(const std::string& sku) const;
    bool HasLicenseForItem(const std::string& sku) const;
    bool IsDataCosmeticLocked(const DataCosmetic& cosmetic) const override;
    bool IsDataPetLocked(const DataPet& pet) const override;
    bool IsDataEmoteDanceLocked(const DataEmoteDance& emote) const override;
    bool IsDataAvatarLocked(const DataAvatar& avatar) const override;
    // The pointer forms are plain overloads, not overrides: code that holds a DataLockProvider
    // reaches the reference forms above.
    bool IsDataCosmeticLocked(const DataCosmetic* cosmetic) const;
    bool IsDataPetLocked(const DataPet* pet) const;
    bool IsDataEmoteDanceLocked(const DataEmoteDance* emote) const;
    bool IsDataAvatarLocked(const DataAvatar* avatar) const;

    // --- appearance ---
    const std::vector<int32_t>& GetBodyEquippment() const { return bodyEquippment; }
    DataCosmeticGender GetBodyGender() const { return bodyGender; }
    int32_t GetPetId() const { return petId; }
    const std::vector<int32_t>& GetEmotesEquipped() const { return emotesEquipped; }
    std::shared_ptr<const DataCosmetic> GetBodyEquippment(DataCosmeticType type) const;
    void FetchUserBodyEquippment();
    void FetchDefaultBodyEquippment();
    // The map is a non-const reference, so the caller must pass a named map and should not count
    // on its contents staying the same. The emotes come as a pointer, which leaves room for null.
    void SetUserBodyEquippment(DataCosmeticGender gender, std::map<DataCosmeticType, int32_t>& equippement,
                               int32_t petId, std::vector<int32_t>* emotesIds);
    void SaveUserOutfit();

    // The default cosmetic id of a body slot (-1: none); Hair depends on the gender.
    static int32_t GetDefaultCosmetic(DataCosmeticType type, DataCosmeticGender gender);

protected:
    void OnInit() override;

private:
    // Being const, the validators cannot change the equipped fields; the id they return has no
    // effect on the appearance until the caller stores it.
    int32_t FetchCosmeticAndValidate(const std::string& key, int32_t defaultId) const;
    int32_t FetchPetAndValidate(int32_t defaultId) const;
    int32_t FetchEmoteAndValidate(const std::string& key, int32_t defaultId) const;
    std::optional<DataOutfit> FetchOutfitAndValidate(const std::string& key) const;
    void ValidateOutfitAndSave(std::optional<DataOutfit> outfit, const std::string& key) const;
    // Takes the whole map as mutable together with the slot to judge, so it is able to correct the
    // entry in place as well as return the id.
    int32_t ValidateEquipmentAndSave(std::map<DataCosmeticType, int32_t>& equippement, DataCosmeticType slot,
                                     const std::string& key, int32_t defaultId) const;
    int32_t ValidatePetAndSave(int32_t id, int32_t defaultId) const;
    int32_t ValidateEmoteAndSave(int32_t id, const std::string& key) const;
    // Drops unknown ids and swaps locked ones for their slot's default.
    void ValidateOutfit(DataOutfit& outfit) const;
    std::string OutfitKey() const;
    void RaiseOutfitUpdated();
    // Whether choices can be judged: with the catalogue unloaded everything reads as locked.
    static bool CanJudgeOwnership();

    // Null is the guest state that IsLoggedIn() tests. The record is const, so a change means
    // putting a new one in place.
    std::shared_ptr<const ApiUser> user;
    ClaimableRewards claimableRewards;
    DataCosmeticGender bodyGender = DataCosmeticGender::Male;
    // A flat list of ids without their slots, unlike the map that SetUserBodyEquippment takes;
    // finding the item of one slot needs the cosmetic's own type.
    std::vector<int32_t> bodyEquippment;
    // Pet id 1 applies until another is stored.
    int32_t petId = 1;
    std::vector<int32_t> emotesEquipped;
};
