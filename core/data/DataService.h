#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "core/Singleton.h"
#include "core/data/DataLockProvider.h"
#include "core/data/GameDataDocument.h"
#include "platform/engine/Color.h"

// Loads the game data document (from the backend, else the copy packaged with the client) and
// answers lookups into it. Lookups are linear, in catalogue order, first match wins; a miss is
// nullptr. Records are shared and read-only; a later load replaces the catalogue while records
// handed out earlier stay valid.
class DataService : public Singleton<DataService> {
public:
    template <class T>
    using List = GameDataDocument::List<T>;
    using Ptr = std::shared_ptr<const DataCosmetic>;

    // Fetches the document from the backend: calls exactly one of the two callbacks, on the main
    // thread. Set by the application once the REST client exists.
    using BackendFetch = std::function<void(std::function<void(GameDataDocument)> onSuccess,
                                            std::function<void(const std::string& error)> onError)>;
    // The signed-in user's lock verdicts, or nullptr while there is no user service.
    using LockProviderSource = std::function<const DataLockProvider*()>;

    static constexpr const char* GAME_DATA_PATH = "Data/Moltrane-data/game";
    static constexpr const char* REWARD_AUDIO_PATH = "Sounds/UI/Rewards/SFX_Reward{0}";

    DataService();

    void SetBackendFetch(BackendFetch fetch) { backendFetch_ = std::move(fetch); }
    void SetLockProviderSource(LockProviderSource source) { lockProviderSource_ = std::move(source); }
    const DataLockProvider* GetLockProvider() const { return lockProviderSource_ ? lockProviderSource_() : nullptr; }

    // Asks the backend; on error logs it and takes in the packaged copy. When that cannot be read
    // either, raises GameDataFailedEvent.
    void FetchGameData();
    bool IsDataLoaded() const { return isDataLoaded; }
    // Takes in a document (null list entries dropped): replaces the catalogue and raises
    // GameDataUpdatedEvent.
    void TakeIn(GameDataDocument document);

    // Whole lists: nullptr before the first load.
    const List<DataMap>* GetMaps() const;
    const List<DataColor>* GetColors() const;
    const List<DataTask>* GetTasks() const;
    const List<DataTaskAction>* GetTaskActions() const;
    const List<DataCosmetic>* GetCosmetics() const;
    const List<DataEmoteDance>* GetEmoteDances() const;
    const List<DataPet>* GetPets() const;
    const List<DataPack>* GetPacks() const;
    const List<DataVentAnimation>* GetVentAnimations() const;
    const List<DataAvatar>* GetAvatars() const;
    const List<DataFishingItem>* GetFishingItems() const;
    const List<DataFishingSpawnRate>* GetFishingSpawnRates() const;
    const GameConfigurationsData* GetGameConfigurations() const;
    const DataFishingMinigameConfig* GetFishingMinigameConfig() const;

    std::shared_ptr<const DataMap> GetMapById(int32_t id) const;
    std::shared_ptr<const DataMap> GetMapBySku(std::string_view sku) const;
    std::shared_ptr<const DataColor> GetColorById(uint8_t id) const;
    std::shared_ptr<const DataTask> GetTaskById(int32_t id) const;
    std::shared_ptr<const DataTaskAction> GetTaskActionById(int32_t id) const;
    Ptr GetCosmeticById(int32_t id) const;
    Ptr GetCosmeticBySku(std::string_view sku) const;
    Ptr GetCosmeticParentWithParentId(int32_t parentId) const;
    std::shared_ptr<const DataEmoteDance> GetEmoteDanceById(int32_t id) const;
    std::shared_ptr<const DataEmoteDance> GetEmoteDanceBySku(std::string_view sku) const;
    std::shared_ptr<const DataPet> GetPetById(int32_t id) const;
    std::shared_ptr<const DataPet> GetPetBySku(std::string_view sku) const;
    std::shared_ptr<const DataPack> GetPackById(int32_t id) const;
    std::shared_ptr<const DataPack> GetPackBySku(std::string_view sku) const;
    std::shared_ptr<const DataAvatar> GetAvatarById(int32_t id) const;
    std::shared_ptr<const DataAvatar> GetAvatarBySku(std::string_view sku) const;
    std::shared_ptr<const DataFishingItem> GetFishingItemById(int32_t id) const;
    std::shared_ptr<const DataFishingItem> GetFishingItemBySku(std::string_view sku) const;

    // New lists in catalogue order; empty without a catalogue.
    List<DataCosmetic> GetCosmeticVariations(int32_t parentId) const;
    List<DataCosmetic> GetCosmeticsParent() const;
    List<DataCosmetic> GetCosmeticsWithParentId(int32_t parentId, bool includeOwner) const;
    List<DataVentAnimation> GetVentAnimationsByMapId(int32_t mapId) const;
    // Nothing without a catalogue.
    std::optional<List<DataFishingItem>> GetFishingItemsByType(DataFishingType type) const;

    engine::Color GetColorByRarity(std::string_view rarity) const;
    engine::Color GetAnonymousVoteColor() const;
    int32_t GetFishingSpawnRateForRarity(DataRarity rarity) const;
    std::string GetRewardAudioForRarity(std::string_view rarity) const;
    // At most one cosmetic per slot, in slot order, never Hands or Scarf.
    List<DataCosmetic> GetRandomOutfit(bool filterLocked) const;
    // Within the family of newCosmetic, the member whose colour is nearest to prevCosmetic's.
    Ptr MatchCosmeticColorVariation(const Ptr& prevCosmetic, const Ptr& newCosmetic) const;

    bool isDataLoaded = false;
    std::unordered_map<std::string, std::string> rarityColor;
    std::string anonymousVoteColor = "#3D3D3D";

private:
    void LoadPackagedCopy();

    std::shared_ptr<const GameDataDocument> data_;
    BackendFetch backendFetch_;
    LockProviderSource lockProviderSource_;
};
