/*
 * Gathers the fish that the local player catches for the first time and points to the wiki with a
 * tooltip. The list grows with catch events until a click on the button passes it to the wiki
 * popup and starts it afresh.
 */
#include "fishing/HUDFishingWiki.h"

#include <algorithm>

#include "core/EventManager.h"
#include "core/localization/LocalizationService.h"
#include "fishing/FishingItemDisplay.h"
#include "match/GamePlayer.h"
#include "match/LocalPlayerView.h"
#include "match/GamePlayerEvents.h"
#include "match/GameRunner.h"
#include "ui/PopupRequests.h"
#include "ui/tooltips/TooltipMessage.h"
#include "ui/tooltips/TooltipService.h"

void HUDFishingWiki::OnInit() {
    UIComponent::OnInit();
    button = GetGameObject().GetComponent<ui::Button>();
    if (auto* b = button.Get()) {
        engine::Ref<HUDFishingWiki> self(this);
        b->onClick.AddListener([self] {
            if (auto* h = self.Get()) h->OnButtonClick();
        });
    }
    if (auto* events = EventManager::Instance()) events->AddListener(this, &HUDFishingWiki::OnGamePlayerFishCaught);
}

void HUDFishingWiki::OnDestroy() {
    UIComponent::OnDestroy();
    if (!Singleton<EventManager>::HasInstance()) return;
    if (auto* events = EventManager::Instance()) events->RemoveListener(this, &HUDFishingWiki::OnGamePlayerFishCaught);
}

void HUDFishingWiki::OnUpdate() {
    auto* runner = GameRunner::Current();
    if (runner && runner->Mode() != GameMode::Fishing && IsVisible()) Hide(true);
}

void HUDFishingWiki::OnGamePlayerFishCaught(const GamePlayerFishCaughtEvent& e) {
    const LocalPlayerView local = LocalPlayerView::Current();
    if (!e.player || !local || e.player->id != local.Id()) return;
    // Relies on the collection not holding this fish yet when the event arrives; one already in it
    // counts as known and is skipped.
    if (local.Fishing().fishingCollection.count(e.fishId)) return;
    // A second catch before the collection is updated isn't listed twice, though the tooltip
    // appears again.
    if (std::find(newFishes.begin(), newFishes.end(), e.fishId) == newFishes.end()) newFishes.push_back(e.fishId);
    if (auto* tips = TooltipService::Instance())
        tooltip = tips->ShowTooltip(TranslateOrKey("new_wiki_item"), GetTransform().Position(), TooltipSide::right,
                                    kTooltipSeconds);
}

void HUDFishingWiki::OnButtonClick() {
    // The hint has done its job once the button is clicked, so it goes even if its time isn't up.
    if (auto* t = tooltip.Get()) t->Hide();
    PopupFishingWikiEvent e;
    e.popupType = PopupType::FishingWiki;
    // Copied before the clear below, so each new fish is handed to the popup once.
    e.newWikiItems = newFishes;
    newFishes.clear();
    RaiseEvent(e);
}
