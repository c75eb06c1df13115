/*
 * Keeps the credits label in step with the local player: the text is redrawn whenever the
 * component is enabled and on each fishing update, and an update also makes a visible label jump.
 * fishingCreditsTween holds the current jump so that the next update or OnDestroy can stop it.
 */
#include "fishing/FishShopCredits.h"

#include "core/CompositeFormat.h"
#include "core/EventManager.h"
#include "fishing/FishShopItemEntry.h"
#include "fishing/FishingItemDisplay.h"
#include "match/GamePlayer.h"
#include "match/LocalPlayerView.h"
#include "match/GamePlayerEvents.h"
#include "platform/engine/GameObject.h"
#include "platform/tween/TransformTweens.h"

void FishShopCredits::OnCreate() {
    fishCreditsText = fishingdisplay::Part<ui::Text>(GetTransform(), "CreditsAmount");
    if (auto* events = EventManager::Instance()) events->AddListener(this, &FishShopCredits::OnFishingUpdated);
}

void FishShopCredits::OnDestroy() {
    // Done before the early return below, because the tween works on the label's transform.
    if (fishingCreditsTween) fishingCreditsTween->Kill();
    if (!Singleton<EventManager>::HasInstance()) return;
    if (auto* events = EventManager::Instance()) events->RemoveListener(this, &FishShopCredits::OnFishingUpdated);
}

void FishShopCredits::Render() {
    if (const LocalPlayerView local = LocalPlayerView::Current())
        fishingdisplay::SetText(fishCreditsText.Get(),
                                StringFormat(FishShopItemEntry::kCreditsFormat, local.Fishing().fishingCredits));
}

void FishShopCredits::OnFishingUpdated(const LocalPlayerFishingUpdatedEvent&) {
    // The new jump lands on the position read below, so the old one must be finished first; a
    // position taken in mid-jump would become the label's new resting place.
    if (fishingCreditsTween) fishingCreditsTween->Kill(true);
    fishingCreditsTween = nullptr;
    if (auto* label = fishCreditsText.Get(); label && label->GetGameObject().ActiveInHierarchy()) {
        engine::Transform& t = label->GetTransform();
        fishingCreditsTween = tween::LocalJump(&t, t.LocalPosition(), 7, 3, 0.5f);
    }
    Render();
}
