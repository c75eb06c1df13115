#include "hud/HintStepHowToFish.h"

#include "core/EventManager.h"
#include "ui/PopupEvents.h"

void HintStepHowToFish::Show(bool skipAnimation) {
    HintStep::Show(skipAnimation);
    ShowPopupEvent e;
    e.popupType = PopupType::HowToFish;
    RaiseEvent(e);
}
