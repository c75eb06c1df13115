/*
 * Shows a hint beside the map button some time after each round start and hides it when the button
 * is pressed. OnStart subscribes to the round event and the click, the event schedules ShowTip,
 * and ShowTip keeps the returned message so that a click can reach it. OnDestroy undoes both
 * subscriptions.
 */
#include "hud/HUDMapButtonTooltip.h"

#include "core/EventManager.h"
#include "core/TimeManager.h"
#include "core/localization/LocalizationService.h"
#include "match/GameRunnerEvents.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "ui/tooltips/TooltipMessage.h"
#include "ui/tooltips/TooltipService.h"

void HUDMapButtonTooltip::OnStart() {
    button = GetGameObject().GetComponent<ui::Button>();
    if (EventManager* bus = EventManager::Instance()) {
        bus->AddListener(this, &HUDMapButtonTooltip::OnRoundStart);
        // Records that the subscription was really made, so OnDestroy removes only what was added.
        listening_ = true;
    }
    engine::Ref<HUDMapButtonTooltip> self(this);
    if (ui::Button* b = button.Get())
        clickListener_ = b->onClick.AddListener([self] {
            if (HUDMapButtonTooltip* t = self.Get()) t->OnButtonClick();
        });
}

void HUDMapButtonTooltip::OnDestroy() {
    if (listening_ && EventManager::HasInstance())
        if (EventManager* bus = EventManager::Instance()) bus->RemoveListener(this, &HUDMapButtonTooltip::OnRoundStart);
    // The id stays at -1 when no click listener was added, and then there is nothing to remove.
    if (ui::Button* b = button.Get())
        if (clickListener_ >= 0) b->onClick.RemoveListener(clickListener_);
}

void HUDMapButtonTooltip::OnRoundStart(const GameRoundStartedEvent&) {
    // The delay of 9 seconds can outlast this component, so the callback holds a Ref and does
    // nothing once the component is gone.
    engine::Ref<HUDMapButtonTooltip> self(this);
    if (TimeManager* time = TimeManager::Instance())
        time->Delay(
            [self] {
                if (HUDMapButtonTooltip* t = self.Get()) t->ShowTip();
            },
            kDelay);
}

void HUDMapButtonTooltip::ShowTip() {
    TooltipService* tips = TooltipService::Instance();
    if (!tips) return;
    tooltip = tips->ShowTooltip(TranslateOrKey(kTipKey), GetTransform().Position(), TooltipSide::right, kShowSeconds);
}

void HUDMapButtonTooltip::OnButtonClick() {
    // The reference is empty before the first tip, so an early press has no effect here.
    if (TooltipMessage* t = tooltip.Get()) t->Hide();
}
