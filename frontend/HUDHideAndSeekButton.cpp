/*
 * Runs a button that is available for a limited time and shows how long is left.
 * ApplyConfiguration takes the on/off flag and the end time from the live service, once at init
 * and again on each session-start event. Every update then passes the current time to Tick, which
 * refreshes the countdown or, past the end, clears isActive and hides the button.
 */
#include "frontend/HUDHideAndSeekButton.h"

#include <chrono>
#include <exception>

#include "core/EventManager.h"
#include "core/Logger.h"
#include "core/TransformExtensions.h"
#include "hud/PartyModeStarter.h"
#include "online/LiveService.h"

void HUDHideAndSeekButton::OnInit() {
    UIComponent::OnInit();
    button = GetGameObject().GetComponent<ui::Button>();
    if (auto* t = TransformExtensions::FindRecursive(&GetTransform(), "TimerLabel"))
        timerText = t->GetGameObject().GetComponent<ui::Text>();
    engine::Ref<HUDHideAndSeekButton> self(this);
    if (ui::Button* b = button.Get())
        b->onClick.AddListener([self] {
            if (HUDHideAndSeekButton* h = self.Get()) h->StartHideAndSeek();
        });
    // Applied directly as well, so that a configuration already present before the listener is
    // added gets used.
    ApplyConfiguration();
    if (EventManager* bus = EventManager::Instance()) {
        bus->AddListener(this, &HUDHideAndSeekButton::OnSessionStartExtra);
        listening_ = true;
    }
}

void HUDHideAndSeekButton::OnDestroy() {
    UIComponent::OnDestroy();
    if (listening_ && Singleton<EventManager>::HasInstance())
        if (EventManager* bus = EventManager::Instance())
            bus->RemoveListener(this, &HUDHideAndSeekButton::OnSessionStartExtra);
    listening_ = false;
}

void HUDHideAndSeekButton::ApplyConfiguration() {
    if (!Singleton<LiveService>::HasInstance()) return;
    LiveService* live = LiveService::Instance();
    if (!live) return;
    const auto& config = live->GetHideAndSeekButtonConfig();
    if (!config) {
        Hide(false);
        return;
    }
    isActive = config->is_active;
    if (config->active_until && !config->active_until->date.empty()) {
        try {
            // If parsing throws, the error is logged and activeUntil keeps its earlier value. With
            // no earlier value, the next Tick hides the button.
            activeUntil = Formatter::ISOToDateTime(config->active_until->date);
        } catch (const std::exception& e) {
            Logger::Error("{0}", e.what());
        }
    }
    if (isActive)
        Show(false);
    else
        Hide(false);
}

void HUDHideAndSeekButton::Tick(DateTime now) {
    if (!isActive) return;
    // The cast drops fractions toward zero: 90.7 seconds left gives 90, and half a second past the
    // end still gives 0, so hiding starts one full second after the end. A missing end time gives
    // -1 and counts as over.
    const long long remaining =
        activeUntil ? std::chrono::duration_cast<std::chrono::seconds>(*activeUntil - now).count() : -1;
    if (remaining < 0) {
        isActive = false;
        Hide(false);
        return;
    }
    Show(false);
    if (ui::Text* t = timerText.Get()) t->SetText(Formatter::DurationToHumanReadable(static_cast<int32_t>(remaining)));
}

void HUDHideAndSeekButton::OnUpdate() {
    UIComponent::OnUpdate();
    // The tick length of system_clock differs between platforms, so the time is converted to
    // microseconds before it is passed on.
    Tick(std::chrono::time_point_cast<std::chrono::microseconds>(std::chrono::system_clock::now()));
}

void HUDHideAndSeekButton::StartHideAndSeek() {
    if (isActive) PartyModeStarter::StartMode("hideandseek");
}
