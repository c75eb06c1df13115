/*
 * Shows how many fish stacks the local player holds against the limit. OnInit writes a starting
 * text from the default basket, then the real numbers come from one deferred read and from each
 * fishing update, both through SetLimit.
 */
#include "fishing/HUDFishingLimit.h"

#include <algorithm>

#include "core/CompositeFormat.h"
#include "core/EventManager.h"
#include "core/Logger.h"
#include "core/TimeManager.h"
#include "core/data/DataService.h"
#include "fishing/FishingItemDisplay.h"
#include "match/GamePlayer.h"
#include "match/LocalPlayerView.h"
#include "match/GamePlayerEvents.h"
#include "match/GameRunner.h"

void HUDFishingLimit::OnInit() {
    UIComponent::OnInit();
    limitText = GetGameObject().GetComponentInChildren<ui::Text>(true);
    auto* data = DataService::Instance();
    // If the basket can't be found, the limit of 6 from the header stays in use and the error is
    // logged.
    if (auto basket = data ? data->GetFishingItemById(kDefaultBasketId) : nullptr)
        defaultFishingLimit = basket->backpackFishLimit;
    else
        Logger::Error("Default fishing limit don't found {0}", kDefaultBasketId);
    fishingdisplay::SetText(limitText.Get(), StringFormat(LIMIT_FORMAT, 0, defaultFishingLimit));
    if (auto* events = EventManager::Instance()) events->AddListener(this, &HUDFishingLimit::OnFishingUpdated);
    engine::Ref<HUDFishingLimit> self(this);
    // An inventory filled before the listener was added would raise no event here, so it is read
    // once, deferred. Without a local player the starting text stays.
    if (auto* time = TimeManager::Instance())
        time->Defer([self] {
            HUDFishingLimit* h = self.Get();
            const LocalPlayerView local = LocalPlayerView::Current();
            if (!h || !local) return;
            const LocalPlayerFishingInventory& inventory = local.Fishing().fishingInventory;
            h->SetLimit(static_cast<int>(inventory.GetFishItems().size()), inventory.fishLimit);
        });
}

void HUDFishingLimit::OnDestroy() {
    UIComponent::OnDestroy();
    if (!Singleton<EventManager>::HasInstance()) return;
    if (auto* events = EventManager::Instance()) events->RemoveListener(this, &HUDFishingLimit::OnFishingUpdated);
}

void HUDFishingLimit::OnFishingUpdated(const LocalPlayerFishingUpdatedEvent& e) {
    // An update without an inventory leaves the last text standing.
    if (!e.fishingInventory) return;
    SetLimit(static_cast<int>(e.fishingInventory->GetFishItems().size()), e.fishingInventory->fishLimit);
}

// The default is a floor for the limit, not for the count: with a default of 6, three stacks show
// as 3/6 for a limit of 0 and as 3/12 for a limit of 12.
void HUDFishingLimit::SetLimit(int currentValue, int limit) {
    fishingdisplay::SetText(limitText.Get(),
                            StringFormat(LIMIT_FORMAT, currentValue, std::max(limit, defaultFishingLimit)));
}
