#pragma once
// The emote tab of the cosmetics room: fills the room's grid with the emote dances and keeps
// the four emote slots; every change of the slots is announced with all four ids.
#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "core/data/DataEmoteDance.h"
#include "meta/CosmeticRoomEmoteEntry.h"
#include "meta/CosmeticRoomEntry.h"
#include "meta/CosmeticRoomEntryInfo.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

class CosmeticRoomWidget;
class CosmeticPageEntriesManager;
class CosmeticVariationPageManager;

class CosmeticRoomEmotesController : public engine::Component {
public:
    static constexpr int kEntriesPerPage = 15;
    static constexpr int kSlotCount = 4;

    CosmeticRoomEmotesController();
    void Initialize(CosmeticRoomWidget* widget);
    void RenderEmotesItems();
    void RenderVariationItems();
    void OnEntrySelected(CosmeticRoomEmoteEntry* entry);
    bool IsEmoteSelected(int32_t id) const;
    // One id per slot in key order (-1 for an empty slot); empty without slots.
    std::vector<int32_t> GetSelectedEmotesIds() const;
    // The first empty slot takes the entry; false with all four taken.
    bool CheckIfCanSetSlot(CosmeticRoomEmoteEntry* entry, int& slotNumber);

    std::vector<engine::Ref<CosmeticRoomEmoteEntry>> entries;
    std::vector<engine::Ref<CosmeticRoomEntry>> variationEntries;
    std::vector<std::shared_ptr<const DataEmoteDance>> emotes;
    engine::Ref<CosmeticPageEntriesManager> cosmeticPageEntriesManager;
    engine::Ref<CosmeticVariationPageManager> cosmeticVariationPageManager;
    engine::Ref<CosmeticRoomEmoteEntry> lastEmoteSelected;
    // The user's stored emote ids (the user service's own list).
    const std::vector<int32_t>* emotesEquipped = nullptr;
    std::map<int, engine::Ref<CosmeticRoomEmoteEntry>> slotToEmoteId;
    engine::Ref<CosmeticRoomWidget> cosmeticRoomWidget;
    engine::Ref<CosmeticRoomEntryInfo> entryInfo;

private:
    void Announce() const;
};
