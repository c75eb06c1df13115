/*
 * Shows the fishing button according to the live service's configuration and starts the mode on a
 * click. ApplyConfiguration runs once at init and again on each session event.
 */
#include "frontend/MainMenuFishingButton.h"

#include "core/EventManager.h"
#include "hud/PartyModeStarter.h"
#include "online/LiveService.h"

void MainMenuFishingButton::OnInit() {
    UIComponent::OnInit();
    button = GetGameObject().GetComponent<ui::Button>();
    engine::Ref<MainMenuFishingButton> self(this);
    if (ui::Button* b = button.Get())
        b->onClick.AddListener([self] {
            if (MainMenuFishingButton* f = self.Get()) f->StartFishing();
        });
    // Applied right away because the configuration may have arrived before this button began to
    // listen.
    ApplyConfiguration();
    if (EventManager* bus = EventManager::Instance()) {
        bus->AddListener(this, &MainMenuFishingButton::OnSessionStartExtra);
        listening_ = true;
    }
}

void MainMenuFishingButton::OnDestroy() {
    UIComponent::OnDestroy();
    if (listening_ && Singleton<EventManager>::HasInstance())
        if (EventManager* bus = EventManager::Instance())
            bus->RemoveListener(this, &MainMenuFishingButton::OnSessionStartExtra);
    listening_ = false;
}

void MainMenuFishingButton::ApplyConfiguration() {
    // Without a live service the button's visibility is left as it was.
    if (!Singleton<LiveService>::HasInstance()) return;
    LiveService* live = LiveService::Instance();
    if (!live) return;
    const auto& config = live->GetFishingButtonConfig();
    if (!config) {
        Hide(false);
        return;
    }
    // Remembered because StartFishing checks it again at the click, for instance while the button
    // is still animating out.
    isActive = config->is_active;
    if (isActive)
        Show(false);
    else
        Hide(false);
}

void MainMenuFishingButton::StartFishing() {
    if (isActive) PartyModeStarter::StartMode("fishing");
}
