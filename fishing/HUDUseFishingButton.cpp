/*
 * Turns a held HUD button into fishing events and shows the local player's fishing state on its
 * icon. The hold helper's start, hold and release callbacks each raise one event. In the other
 * direction, fish state, bait and fishing updates all lead to OnLocalPlayerFishStateChanged, which
 * swaps rod and hook, plays a punch on a change and loads the equipped rod's sprite. The game mode
 * decides whether the object is active, and OnUpdate decides whether it can be used.
 */
#include "fishing/HUDUseFishingButton.h"

#include "core/CompositeFormat.h"
#include "core/EventManager.h"
#include "core/TransformExtensions.h"
#include "core/assets/AssetManager.h"
#include "core/data/DataService.h"
#include "fishing/FishingButtonEvents.h"
#include "hud/HUDAvailability.h"
#include "match/GamePlayer.h"
#include "match/LocalPlayerView.h"
#include "match/GamePlayerEvents.h"
#include "match/GameRunner.h"
#include "match/GameRunnerEvents.h"
#include "platform/render/Sprite.h"
#include "platform/tween/TransformTweens.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "ui/buttons/ButtonHoldHelper.h"

void HUDUseFishingButton::OnInit() {
    HUDInteractionButton::OnInit();
    if (auto* rod = TransformExtensions::FindRecursive(&GetTransform(), "Rod"))
        rodIconImage_ = rod->GetGameObject().GetComponent<ui::Image>();
    if (auto* hook = TransformExtensions::FindRecursive(&GetTransform(), "Hook")) hookIcon_ = &hook->GetGameObject();
    // The icon starts as the rod with the hook hidden, so HookShown begins as false and the first
    // bite counts as a change.
    if (auto* hook = hookIcon_.Get()) hook->SetActive(false);
    if (auto* rod = rodIconImage_.Get()) rod->GetGameObject().SetActive(true);
    if (auto* hold = GetGameObject().GetComponent<ButtonHoldHelper>()) {
        engine::Ref<HUDUseFishingButton> self(this);
        hold->onStartHold.AddListener([self] {
            if (auto* s = self.Get()) s->OnTriggerStartHoldInteraction();
        });
        hold->onHold.AddListener([self] {
            if (auto* s = self.Get()) s->OnTriggerHoldInteraction();
        });
        hold->onHoldRelease.AddListener([self] {
            if (auto* s = self.Get()) s->OnTriggerStopHoldInteraction();
        });
    }
    if (auto* events = EventManager::Instance()) {
        events->AddListener(this, &HUDUseFishingButton::OnModeUpdated);
        events->AddListener(this, &HUDUseFishingButton::OnFishState);
        events->AddListener(this, &HUDUseFishingButton::OnFishBaited);
        events->AddListener(this, &HUDUseFishingButton::OnFishingUpdated);
    }
    // Mode events report only later changes, so the current mode is checked here too. Without a
    // runner the object is left as it is.
    auto* runner = GameRunner::Current();
    if (runner && runner->Mode() != GameMode::Fishing) GetGameObject().SetActive(false);
}

void HUDUseFishingButton::OnDestroy() {
    HUDInteractionButton::OnDestroy();
    // The punch tween holds a plain pointer to this object's transform, so it must be stopped
    // before that goes away.
    if (punchSequence) punchSequence->Kill();
    punchSequence.reset();
    if (!Singleton<EventManager>::HasInstance()) return;
    if (auto* events = EventManager::Instance()) {
        events->RemoveListener(this, &HUDUseFishingButton::OnModeUpdated);
        events->RemoveListener(this, &HUDUseFishingButton::OnFishState);
        events->RemoveListener(this, &HUDUseFishingButton::OnFishBaited);
        events->RemoveListener(this, &HUDUseFishingButton::OnFishingUpdated);
    }
}

void HUDUseFishingButton::OnTriggerStartHoldInteraction() {
    FishingButtonPressed e;
    RaiseEvent(e);
}

void HUDUseFishingButton::OnTriggerHoldInteraction() {
    FishingButtonHold e;
    RaiseEvent(e);
}

void HUDUseFishingButton::OnTriggerStopHoldInteraction() {
    FishingButtonRelease e;
    RaiseEvent(e);
}

void HUDUseFishingButton::OnUpdate() {
    // The inverse of the other action buttons: usable while nothing else is in reach.
    if (!HUDAvailability::HasActor()) {
        // Without an actor the button is switched off and faded to disableAlphaValue, and the
        // reach test is not made.
        if (ui::Button* b = button.Get()) b->interactable = false;
        if (ui::CanvasGroup* g = GetCanvasGroup()) g->interactable = false;
        HUDAvailability::Fade(GetCanvasGroup(), disableAlphaValue);
        return;
    }
    const bool somethingUsable = HUDAvailability::HasInteractableInReach(interactableType);
    SetUsable(!somethingUsable, somethingUsable ? disableAlphaValue : 1.0f, true);
}

// The listener stays registered while the object is inactive, which is how a later change to
// Fishing can bring the button back.
void HUDUseFishingButton::OnModeUpdated(const GameModeUpdatedEvent& e) {
    GetGameObject().SetActive(e.current == GameMode::Fishing);
}

void HUDUseFishingButton::OnFishState(const GamePlayerFishStateUpdatedEvent& e) {
    if (LocalPlayerView::Current().Is(e.player)) OnLocalPlayerFishStateChanged();
}

void HUDUseFishingButton::OnFishBaited(const GamePlayerFishBaitedEvent& e) {
    if (LocalPlayerView::Current().Is(e.player)) OnLocalPlayerFishStateChanged();
}

bool HUDUseFishingButton::HookShown() const {
    auto* hook = hookIcon_.Get();
    return hook && hook->ActiveSelf();
}

void HUDUseFishingButton::OnLocalPlayerFishStateChanged() {
    const LocalPlayerView local = LocalPlayerView::Current();
    if (!local) return;
    // A bite needs both an active fishing session and a fish id; 0 means no fish has taken the
    // bait.
    const bool bites = local.Fishing().isFishing && local.Fishing().baitedFishId != 0;
    // HookShown reads the icon's own active flag, so the comparison must be made before SetActive
    // changes it.
    const bool changed = HookShown() != bites;
    if (auto* hook = hookIcon_.Get()) hook->SetActive(bites);
    if (auto* rod = rodIconImage_.Get()) rod->GetGameObject().SetActive(!bites);
    if (changed) {
        // Stops a punch still in progress so that two do not fight over the scale. The new one
        // grows to 1.2 in 0.11 and settles at 1.0 in another 0.1, so it ends at normal size even
        // if it started midway.
        if (punchSequence) punchSequence->Kill();
        engine::Transform* t = &GetTransform();
        auto s = tween::NewSequence();
        s->Append(tween::LocalScale(t, 1.2f, 0.11f)->SetEase(tween::Ease::OutCubic).shared_from_this());
        s->Append(tween::LocalScale(t, 1.0f, 0.1f)->SetEase(tween::Ease::OutBack).shared_from_this());
        punchSequence = s;
    }
    auto equipped = local.Fishing().fishingEquipped.find(DataFishingType::Rod);
    // Most events do not change the rod, so the lookup and sprite load are skipped while the id is
    // the same. lastRodId starts at 1, so rod 1 keeps the icon the button came with.
    if (equipped == local.Fishing().fishingEquipped.end() || equipped->second == lastRodId) return;
    auto* data = DataService::Instance();
    auto item = data ? data->GetFishingItemById(equipped->second) : nullptr;
    if (!item) return;
    auto* assets = AssetManager::Instance();
    auto sprite = assets
                      ? assets->GetAsset<render::Sprite>(StringFormat("Textures/Fishing/Rod/{0}", item->internalName))
                      : nullptr;
    if (!sprite) return;
    if (auto* rod = rodIconImage_.Get()) rod->sprite = sprite;
    // Stored only after a sprite was found: if the item or the sprite is missing, the old id stays
    // and the next event tries again.
    lastRodId = equipped->second;
}
