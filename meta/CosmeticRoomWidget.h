#pragma once
// The cosmetics room: the wardrobe in which the player dresses the local character. It shows a
// live preview character, a paged grid of the open tab's items, a strip of colour variations of
// the worn item and an information panel for items the player does not own. Every choice it
// accepts is announced on the bus; the menu avatar and the match player store and send it, and
// the room follows the stored outfit.
#include <memory>
#include <utility>
#include <vector>

#include "characters/CharacterBody.h"
#include "core/data/DataCosmetic.h"
#include "core/data/DataCosmeticGender.h"
#include "match/GamePlayerEvents.h"
#include "meta/CosmeticRoomDataVariations.h"
#include "meta/CosmeticRoomEntry.h"
#include "meta/CosmeticRoomEntryInfo.h"
#include "meta/CosmeticRoomType.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"
#include "ui/UIWidget.h"

struct GameStateUpdatedEvent;
struct GameHideAllPopupsEvent;
struct InputBackEvent;
struct LocalPlayerOutfitUpdatedEvent;
class CosmeticPageEntriesManager;
class CosmeticVariationPageManager;
class CosmeticRoomTab;
class CosmeticRoomPetsController;
class CosmeticRoomEmotesController;

class CosmeticRoomWidget : public UIWidget {
public:
    using Ptr = std::shared_ptr<const DataCosmetic>;
    static constexpr const char* kTemplate = "Prefabs/UI/CosmeticRoom/CosmeticRoomWidget";
    static constexpr int kEntriesPerPage = 15;
    static constexpr int kVariationsPerPage = 12;

    void OnInit() override;
    void Show(bool skipAnimation) override;
    void Hide(bool skipAnimation) override;

    // The grid entry highlighted as worn; shared by every room, never reset.
    static CosmeticRoomEntry* LastCosmeticSelected();
    CosmeticRoomEntryInfo* GetEntryInfo() const { return entryInfo.Get(); }
    CharacterBody* GetFakeCharacterBody() const { return fakeCharacterBody.Get(); }
    // -1 when the type is not one of the worn slots.
    int32_t GetPlayerEquipped(CosmeticRoomType type) const;
    // Stores the id only for one of the worn slots.
    void SetPlayerEquipped(CosmeticRoomType type, int32_t id);

    void OnCosmeticEntrySelected(const Ptr& cosmetic);
    void OnCosmeticTypeUpdated(CosmeticRoomType type);
    void OnPageChanged(int pageId);
    // The body-type toggle: Male and Female swap; any other type becomes Male.
    void OnGenderTypeUpdated();
    // Asks for one random unlocked cosmetic per slot.
    void OnSetRandomOutfit();

    // Opens the information panel on the side of the entry that faces the middle of its page.
    static void PlaceEntryInfo(CosmeticRoomEntryInfo* info, CosmeticRoomEntryBase* entry);

    engine::Ref<engine::GameObject> maleButton;
    engine::Ref<engine::GameObject> femaleButton;
    engine::Ref<engine::GameObject> fakeCharacterParent;
    engine::Ref<CharacterBody> fakeCharacterBody;
    engine::Ref<CosmeticPageEntriesManager> cosmeticPageEntriesManager;
    engine::Ref<CosmeticVariationPageManager> cosmeticVariationPageManager;
    std::vector<engine::Ref<CosmeticRoomEntry>> entries;
    std::vector<engine::Ref<CosmeticRoomEntry>> varaitionEntries;
    std::vector<engine::Ref<CosmeticRoomTab>> tabs;
    std::vector<Ptr> cosmetics;
    CosmeticRoomType currentType = CosmeticRoomType::Hair;
    DataCosmeticGender currentGender = DataCosmeticGender::Male;
    engine::Ref<CosmeticRoomEntryInfo> entryInfo;
    // Worn id per outfit slot, in dressing order.
    std::vector<std::pair<CosmeticRoomType, int32_t>> playerEquipped;
    std::vector<CosmeticRoomDataVariations> cosmeticsDataVariations;
    engine::Ref<CosmeticRoomPetsController> petsController;
    engine::Ref<CosmeticRoomEmotesController> emotesController;

protected:
    void OnDestroy() override;
    virtual void RenderItems();

private:
    void LoadPlayerEquipped();
    void UpdateCosmeticTabsState();
    void UpdateGenderTabState();
    void SetFakeCharacterRender();
    std::vector<CosmeticRoomDataVariations> GetCosmeticDataLockByVariation(const std::vector<Ptr>& heads) const;
    CosmeticRoomDataVariations SetCosmeticLockedByVariation(const Ptr& head) const;
    void RenderCosmeticItems(bool sectionLocked);
    void RenderVariations(int32_t parentId);
    Ptr MatchCurrentColorVariation(const Ptr& c) const;
    bool TryEquipCosmetic(Ptr c);
    void TryPropagateColorVariation(const Ptr& c);
    const CosmeticRoomDataVariations* FamilyOf(int32_t headId, int32_t otherHeadId) const;
    static void SetLastCosmeticSelected(CosmeticRoomEntry* entry);

    void OnOutfitUpdated(const LocalPlayerOutfitUpdatedEvent&);
    void OnGameStateUpdated(const GameStateUpdatedEvent& e);
    void OnInputBack(const InputBackEvent&);
    void OnGamePlayerConfig(const GamePlayerConfigEvent& e);
    void OnHideAllPopups(const GameHideAllPopupsEvent&) { Hide(false); }
    bool listening_ = false;
};
