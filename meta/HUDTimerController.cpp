/*
 * Each update compares the stored expiry with the device clock, then shows the label with the time
 * left or hides it.
 */
#include "meta/HUDTimerController.h"

#include <exception>

#include "meta/DeviceClock.h"
#include "ui/Layout.h"

void HUDTimerController::OnInit() {
    UIComponent::OnInit();
    timerText = layout::FindText(GetTransform(), "TimerLabel");
}

bool HUDTimerController::SetExpiresAt(const std::string& expires) {
    // Cleared first, so empty or unparsable text drops the earlier expiry as well.
    expiresAt.reset();
    if (expires.empty()) return false;
    try {
        expiresAt = Formatter::ISOToDateTime(expires);
    } catch (const std::exception&) {
        return false;
    }
    return true;
}

void HUDTimerController::OnUpdate() {
    UIComponent::OnUpdate();
    const int s = expiresAt ? DeviceClock::SecondsUntil(expiresAt) : -1;
    // Zero still counts as running; the timer hides from -1 on.
    if (expiresAt && s >= 0) {
        if (!IsVisible()) Show(false);
        if (ui::Text* t = timerText.Get()) t->SetText(Formatter::DurationToHumanReadable(s));
    } else if (IsVisible()) {
        Hide(false);
    }
}
