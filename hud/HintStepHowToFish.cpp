/*
 * Drives the fishing guide by events: showing the step asks for the popup, hiding it forces the
 * popup shut. The popup's own opened and closed events come back to the handlers, which set the
 * two flags that complete the step.
 */
#include "hud/HintStepHowToFish.h"

#include "core/EventManager.h"
#include "ui/HowToFishEvents.h"
#include "match/GameRunner.h"
#include "ui/PopupEvents.h"

namespace {
// False when there is no current runner, so popup events arriving then are not counted.
bool InFishingMode() {
    auto* runner = GameRunner::Current();
    return runner && runner->Mode() == GameMode::Fishing;
}
}  // namespace

void HintStepHowToFish::OnInit() {
    HintStep::OnInit();
    if (auto* events = EventManager::Instance()) {
        events->AddListener(this, &HintStepHowToFish::OnHowToFishPopupOpen);
        events->AddListener(this, &HintStepHowToFish::OnHowToFishPopupClose);
    }
}

void HintStepHowToFish::OnDestroy() {
    HintStep::OnDestroy();
    if (!Singleton<EventManager>::HasInstance()) return;
    if (auto* events = EventManager::Instance()) {
        events->RemoveListener(this, &HintStepHowToFish::OnHowToFishPopupOpen);
        events->RemoveListener(this, &HintStepHowToFish::OnHowToFishPopupClose);
    }
}

void HintStepHowToFish::Show(bool skipAnimation) {
    HintStep::Show(skipAnimation);
    ShowPopupEvent e;
    e.popupType = PopupType::HowToFish;
    RaiseEvent(e);
}

// HintSystem::OnInit also hides its steps, so this event goes out at setup too, before the step
// has asked for the guide.
void HintStepHowToFish::Hide(bool skipAnimation) {
    HintStep::Hide(skipAnimation);
    ForceHideHowToFishPopup e;
    RaiseEvent(e);
}

void HintStepHowToFish::OnHowToFishPopupOpen(const HowToFishPopupOpened&) {
    if (InFishingMode()) isHowToFishPopupOpened = true;
}

void HintStepHowToFish::OnHowToFishPopupClose(const HowToFishPopupClosed&) {
    if (InFishingMode()) isHowToFishPopupClosed = true;
}
