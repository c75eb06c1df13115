/*
 * Keeps a pool of tiles that two independent routines work on: one binds fish to tiles, the other
 * shows or hides tiles by rarity. The request supplies only the ids to mark as new; the fish and
 * the caught state are read from the data service and the local player.
 */
#pragma once
// The fishing wiki: every fish kind of the game data, caught kinds in colour, first catches
// marked new, filtered by rarity.
#include <cstdint>
#include <optional>
#include <vector>

#include "core/data/DataFishingItem.h"
#include "fishing/WikiFilterEntry.h"
#include "platform/engine/Routine.h"
#include "ui/PopupRequests.h"
#include "ui/UIPopup.h"

class WikiEntry;
class WikiFilterDropdown;
class FishingWikiItemPopup;
struct LocalPlayerFishingUpdatedEvent;

class FishingWikiPopup : public UIPopupOf<PopupFishingWikiEvent> {
public:
    static constexpr const char* kEntryTemplate = "Prefabs/UI/Fishing/Wiki/WikiEntry";
    // In seconds, about 8.3 ms: half of a frame at 60 frames per second.
    static constexpr float kFillTimePerFrame = 1.0f / 120;
    // Seconds between hiding all tiles and showing the matches.
    static constexpr float kFilterDelay = 0.25f;

    engine::Ref<engine::Transform> wikiEntriesParent;
    engine::Ref<UIComponent> noItemsUIComponent;
    // Reused from one render to the next. Positions follow rarity after a finished fill, so an
    // index here is not a fish id.
    std::vector<engine::Ref<WikiEntry>> wikiEntries;
    std::vector<engine::Ref<WikiFilterDropdown>> wikiFilters;
    engine::RoutineHandle filterCoroutine;
    // Fish ids, not positions in wikiEntries; when empty, no tile is marked new.
    std::vector<uint8_t> newWikiItems;
    // Run by the time manager, while filterCoroutine runs on this popup, so each must be stopped
    // through its own owner.
    engine::RoutineHandle renderCoroutine;
    engine::Ref<FishingWikiItemPopup> wikiItemPopup;

    void OnInit() override;
    void SetPopup(const PopupFishingWikiEvent& popupData) override;
    void Render();
    void RenderFilter();
    void RenderEntries();
    void RenderNoItems();
    void SortEntriesByRarity();
    void FilterByRarity(DataRarity rarity);
    void OnFilterClicked(FilterType type, std::optional<DataRarity> value);
    static std::vector<std::shared_ptr<const DataFishingItem>> GetWikiDataList();
    static bool GetHasInWiki(uint8_t id);
    bool GetIsNew(uint8_t id) const;

protected:
    void OnOpen() override;
    void OnInputBack(const InputBackEvent& e) override;
    void OnDestroy() override;

private:
    void FillStep(int index);
    void TryKillFilterCoroutine();
    void TryKillRenderCoroutine();
    void OnLocalPlayerUpdated(const LocalPlayerFishingUpdatedEvent& e);
    static engine::Routine FilterRoutine(engine::Ref<FishingWikiPopup> self, DataRarity rarity);
    // The fish of the current fill, in data order; each render replaces it.
    std::vector<std::shared_ptr<const DataFishingItem>> fillList_;
};
