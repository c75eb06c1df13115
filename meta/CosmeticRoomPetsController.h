#pragma once
// The pet tab of the cosmetics room: fills the room's grid with the pets, shows the chosen pet
// beside the preview character and announces every new choice of an owned pet.
#include <cstdint>
#include <memory>
#include <vector>

#include "characters/LocalPlayerPet.h"
#include "core/data/DataPet.h"
#include "meta/CosmeticRoomEntry.h"
#include "meta/CosmeticRoomEntryInfo.h"
#include "meta/CosmeticRoomPetEntry.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

class CosmeticRoomWidget;
class CosmeticPageEntriesManager;
class CosmeticVariationPageManager;

class CosmeticRoomPetsController : public engine::Component {
public:
    static constexpr int kEntriesPerPage = 15;
    using Ptr = std::shared_ptr<const DataPet>;

    void Initialize(CosmeticRoomWidget* widget);
    void SetPetRenderer();
    void RenderPetItems();
    void RenderVariationItems();
    void OnPetEntrySelected(const Ptr& pet);
    // The stored pet; no pet stored reads as pet 1.
    static int32_t ChosenPetId();

    std::vector<engine::Ref<CosmeticRoomPetEntry>> entries;
    std::vector<engine::Ref<CosmeticRoomEntry>> variationEntries;
    std::vector<Ptr> pets;
    engine::Ref<CosmeticPageEntriesManager> cosmeticPageEntriesManager;
    engine::Ref<CosmeticVariationPageManager> cosmeticVariationPageManager;
    engine::Ref<CosmeticRoomWidget> cosmeticRoomWidget;
    engine::Ref<CosmeticRoomEntryInfo> entryInfo;
    engine::Ref<CosmeticRoomPetEntry> lastPetSelected;
    engine::Ref<LocalPlayerPet> fakePlayerPet;
    int32_t petSelected = -1;
};
