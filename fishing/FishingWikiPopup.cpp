/*
 * Fills a grid of reusable tiles from the fish data, a few steps at a time, and filters it by
 * rarity. Opening the popup or a local player update leads to Render, which starts a fill through
 * the time manager; its last step retires spare tiles and sorts the rest. A filter choice starts a
 * separate routine that only shows and hides existing tiles. Both paths work on wikiEntries, and a
 * tile's fish pointer tells them whether it is in use.
 */
#include "fishing/FishingWikiPopup.h"

#include <algorithm>

#include "core/EventManager.h"
#include "core/TimeManager.h"
#include "core/data/DataService.h"
#include "fishing/FishingItemDisplay.h"
#include "fishing/FishingWikiItemPopup.h"
#include "fishing/WikiEntry.h"
#include "fishing/WikiFilterDropdown.h"
#include "match/GamePlayer.h"
#include "match/GamePlayerEvents.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"

void FishingWikiPopup::OnInit() {
    UIPopupOf::OnInit();
    engine::Transform& t = GetTransform();
    if (engine::Transform* content = t.FindBreadthFirst("WikiContent")) wikiEntriesParent = content;
    noItemsUIComponent = fishingdisplay::Part<UIComponent>(t, "NoItems");
    if (engine::Transform* filters = t.FindBreadthFirst("FilterContainer"))
        for (WikiFilterDropdown* d : filters->GetGameObject().GetComponentsInChildren<WikiFilterDropdown>(false))
            wikiFilters.emplace_back(d);
    // The dropdowns keep these callbacks, so they capture a Ref and check it on each click instead
    // of holding a bare pointer to the popup.
    engine::Ref<FishingWikiPopup> self(this);
    for (auto& ref : wikiFilters)
        if (auto* d = ref.Get())
            d->onDropdownEntryClicked = [self](FilterType type, std::optional<DataRarity> value) {
                if (auto* w = self.Get()) w->OnFilterClicked(type, value);
            };
    if (auto* events = EventManager::Instance()) events->AddListener(this, &FishingWikiPopup::OnLocalPlayerUpdated);
}

void FishingWikiPopup::OnDestroy() {
    UIPopupOf::OnDestroy();
    // Both routines are stopped before the early return below, so they end even when no event
    // manager is left.
    TryKillFilterCoroutine();
    TryKillRenderCoroutine();
    if (!Singleton<EventManager>::HasInstance()) return;
    if (auto* events = EventManager::Instance()) events->RemoveListener(this, &FishingWikiPopup::OnLocalPlayerUpdated);
}

void FishingWikiPopup::SetPopup(const PopupFishingWikiEvent& e) { newWikiItems = e.newWikiItems; }

void FishingWikiPopup::OnOpen() {
    UIPopupOf::OnOpen();
    Render();
}

void FishingWikiPopup::OnLocalPlayerUpdated(const LocalPlayerFishingUpdatedEvent&) { Render(); }

void FishingWikiPopup::Render() {
    // Player updates can arrive while the popup is closed; they are dropped here, and the next
    // opening renders from the current data.
    if (!IsVisible()) return;
    RenderFilter();
    RenderEntries();
}

void FishingWikiPopup::RenderFilter() {
    for (auto& ref : wikiFilters)
        if (auto* d = ref.Get()) d->Show();
}

std::vector<std::shared_ptr<const DataFishingItem>> FishingWikiPopup::GetWikiDataList() {
    std::vector<std::shared_ptr<const DataFishingItem>> out;
    auto* data = DataService::Instance();
    const auto* items = data ? data->GetFishingItems() : nullptr;
    if (!items) return out;
    // Null items and other item types are skipped. The result shares ownership of the fish, and it
    // is empty when the data service or its item list is missing.
    for (const auto& item : *items)
        if (item && item->type == DataFishingType::Fish) out.push_back(item);
    return out;
}

bool FishingWikiPopup::GetHasInWiki(uint8_t id) {
    GamePlayer* local = fishingdisplay::LocalPlayer();
    // Without a local player nothing counts as caught.
    return local && !local->fishing.fishingCollection.empty() && local->fishing.fishingCollection.count(id) > 0;
}

bool FishingWikiPopup::GetIsNew(uint8_t id) const {
    return !newWikiItems.empty() && std::find(newWikiItems.begin(), newWikiItems.end(), id) != newWikiItems.end();
}

void FishingWikiPopup::RenderEntries() {
    if (!fishingdisplay::LocalPlayer()) return;
    // A member rather than a local, because the fill steps run after this method may have returned
    // and index into it. Its size also fixes the number of steps.
    fillList_ = GetWikiDataList();
    if (fillList_.empty()) {
        Hide(false);
        return;
    }
    // An earlier fill has to end before the next begins, or two sets of steps would write to the
    // same tiles.
    TryKillRenderCoroutine();
    engine::Ref<FishingWikiPopup> self(this);
    if (auto* time = TimeManager::Instance())
        renderCoroutine =
            time->ProcessThrottledByTime(static_cast<int>(fillList_.size()), kFillTimePerFrame, [self](int i) {
                if (auto* w = self.Get()) w->FillStep(i);
            });
    RenderNoItems();
}

// Binds fish number index to the tile at the same position, making a tile when the pool is too
// short. With 30 fish and 32 tiles, steps 0 to 29 reuse tiles and step 29 also clears tiles 30 and
// 31.
void FishingWikiPopup::FillStep(int index) {
    if (index < 0 || index >= static_cast<int>(fillList_.size())) return;
    const auto& fish = fillList_[static_cast<size_t>(index)];
    if (index >= static_cast<int>(wikiEntries.size())) {
        auto* engine = engine::Engine::CurrentOrNull();
        WikiEntry* made = engine ? engine->Instantiate<WikiEntry>(kEntryTemplate, wikiEntriesParent.Get()) : nullptr;
        if (!made) return;
        made->GetGameObject().SetName("Wiki <" + fish->name + ">");
        wikiEntries.emplace_back(made);
    }
    if (WikiEntry* tile = wikiEntries[static_cast<size_t>(index)].Get()) {
        tile->MarkClean();
        tile->SetWikiItemData(fish);
        tile->SetHasInWiki(GetHasInWiki(fish->id));
        tile->SetIsNew(GetIsNew(fish->id));
        // A tile already on screen is marked for a data refresh; only a hidden one is shown.
        if (tile->IsVisible())
            tile->MarkDirty(WikiEntryFlags::Data);
        else
            tile->Show(false);
    }
    // Runs in the last step only. Sorting earlier would move tiles while later steps still pair
    // them with fish by index.
    if (index >= static_cast<int>(fillList_.size()) - 1) {
        for (size_t i = fillList_.size(); i < wikiEntries.size(); ++i)
            if (WikiEntry* spare = wikiEntries[i].Get()) {
                // Clearing the fish is what keeps a spare tile out of later filtering and out of
                // the check for the empty notice.
                spare->SetWikiItemData(nullptr);
                spare->MarkDirty(WikiEntryFlags::Disable);
            }
        SortEntriesByRarity();
    }
}

void FishingWikiPopup::SortEntriesByRarity() {
    if (wikiEntries.empty()) return;
    // The stable sort keeps equal rarities in their previous order: ranks 3, 1, 3, 2 become 1, 2,
    // 3, 3 with the first 3 still ahead. An empty reference ranks as 0.
    std::stable_sort(wikiEntries.begin(), wikiEntries.end(),
                     [](const engine::Ref<WikiEntry>& a, const engine::Ref<WikiEntry>& b) {
                         const int ra = a ? int(a->GetRarity()) : 0;
                         const int rb = b ? int(b->GetRarity()) : 0;
                         return ra < rb;
                     });
    // Sorting the vector alone moves nothing on screen, so each tile's place under its parent is
    // set to match.
    for (size_t i = 0; i < wikiEntries.size(); ++i)
        if (WikiEntry* tile = wikiEntries[i].Get()) tile->GetTransform().SetSiblingIndex(static_cast<int>(i));
}

void FishingWikiPopup::RenderNoItems() {
    UIComponent* notice = noItemsUIComponent.Get();
    if (!notice) return;
    bool anyVisible = false;
    // A tile counts only when it is visible and holds a fish, so a filter that matches no fish
    // brings up the notice.
    for (auto& ref : wikiEntries)
        if (WikiEntry* tile = ref.Get(); tile && tile->IsVisible() && tile->wikiItemData) anyVisible = true;
    if (anyVisible)
        notice->Hide(false);
    else
        notice->Show(false);
}

void FishingWikiPopup::OnFilterClicked(FilterType type, std::optional<DataRarity> value) {
    // A choice without a value becomes None, which FilterRoutine treats as no filter.
    if (type == FilterType::Rarity) FilterByRarity(value.value_or(DataRarity::None));
}

void FishingWikiPopup::FilterByRarity(DataRarity rarity) {
    // Stops a filter still in its delay; otherwise its late second half would show tiles of the
    // rarity chosen before.
    TryKillFilterCoroutine();
    filterCoroutine = StartRoutine(FilterRoutine(engine::Ref<FishingWikiPopup>(this), rarity));
}

// Static and given a Ref because the popup may be destroyed during the wait; the reference is
// tested again after it, before any tile is touched.
engine::Routine FishingWikiPopup::FilterRoutine(engine::Ref<FishingWikiPopup> self, DataRarity rarity) {
    if (!self) co_return;
    // Removing the filter skips the hide and the delay: every tile that holds a fish is shown at
    // once.
    if (rarity == DataRarity::None) {
        for (auto& ref : self->wikiEntries)
            if (WikiEntry* tile = ref.Get(); tile && tile->wikiItemData) tile->Show(false);
        self->SortEntriesByRarity();
        self->RenderNoItems();
        co_return;
    }
    // All tiles hide first, matching ones included, and only the matches return after the delay.
    for (auto& ref : self->wikiEntries)
        if (WikiEntry* tile = ref.Get()) tile->Hide(false);
    co_await engine::Seconds{kFilterDelay};
    if (!self) co_return;
    for (auto& ref : self->wikiEntries)
        if (WikiEntry* tile = ref.Get(); tile && tile->wikiItemData && tile->GetRarity() == rarity) tile->Show(false);
    self->RenderNoItems();
}

void FishingWikiPopup::TryKillFilterCoroutine() {
    StopRoutine(filterCoroutine);
    filterCoroutine = {};
}

void FishingWikiPopup::TryKillRenderCoroutine() {
    // The fill belongs to the time manager, so it is stopped there and not with StopRoutine. The
    // handle is cleared even when the manager is gone.
    if (Singleton<TimeManager>::HasInstance())
        if (auto* time = TimeManager::Instance()) time->Stop(renderCoroutine);
    renderCoroutine = {};
}

void FishingWikiPopup::OnInputBack(const InputBackEvent& e) {
    // Looked up on the first back press and kept; an empty reference leads to a new search.
    if (!wikiItemPopup) wikiItemPopup = UIWidget::FindWidget<FishingWikiItemPopup>();
    // While the detail popup is visible the wiki ignores the back input, so a press meant for the
    // detail does not also reach this popup's own handling.
    if (auto* detail = wikiItemPopup.Get(); detail && detail->IsVisible()) return;
    UIPopupOf::OnInputBack(e);
}
