/*
 * Adds opened and closed events to the base popup, raised after its own Show or Hide has run. From
 * OnInit to OnDestroy it also obeys a force-hide event, which takes the same Hide path and is
 * announced like other closings.
 */
#include "fishing/HowToFishPopup.h"

#include "core/EventManager.h"
#include "ui/HowToFishEvents.h"

void HowToFishPopup::OnInit() {
    UIPopup::OnInit();
    if (auto* events = EventManager::Instance()) events->AddListener(this, &HowToFishPopup::OnForceHideHowToFishPopup);
}

void HowToFishPopup::OnDestroy() {
    UIPopup::OnDestroy();
    if (!Singleton<EventManager>::HasInstance()) return;
    if (auto* events = EventManager::Instance())
        events->RemoveListener(this, &HowToFishPopup::OnForceHideHowToFishPopup);
}

void HowToFishPopup::Show(bool skipAnimation) {
    UIPopup::Show(skipAnimation);
    HowToFishPopupOpened e;
    RaiseEvent(e);
}

void HowToFishPopup::Hide(bool skipAnimation) {
    UIPopup::Hide(skipAnimation);
    HowToFishPopupClosed e;
    RaiseEvent(e);
}
