/*
 * Switches the shop button of the home screen on or off and keeps the daily rewards button hidden.
 * A user update only marks the User flag dirty; OnUpdate then asks ShopOffered again and clears
 * the flags.
 */
#include "frontend/MainScreen.h"

#include "hud/AppFlags.h"
#include "core/EventManager.h"
#include "online/ApiService.h"
#include "platform/engine/GameObject.h"

bool MainScreen::ShopOffered() {
    // A missing service counts as no shop, so callers need no check of their own.
    ApiService* api = Singleton<ApiService>::HasInstance() ? ApiService::Instance() : nullptr;
    return api && api->IsShopEnabled() && !AppFlags::IsInDiscordEmbed();
}

void MainScreen::OnInit() {
    UIWidgetOf<MainScreenFlags>::OnInit();
    if (EventManager* bus = EventManager::Instance()) {
        bus->AddListener(this, &MainScreen::OnUserUpdated);
        listening_ = true;
    }
    // Init only ever switches the button on; switching it off is left to OnUpdate.
    if (ShopOffered())
        if (ui::Button* shop = shopButton.Get()) shop->GetGameObject().SetActive(true);
    if (ui::Button* daily = dailyRewardsButton.Get()) daily->GetGameObject().SetActive(false);
}

void MainScreen::OnDestroy() {
    UIWidgetOf<MainScreenFlags>::OnDestroy();
    if (listening_ && Singleton<EventManager>::HasInstance())
        if (EventManager* bus = EventManager::Instance()) bus->RemoveListener(this, &MainScreen::OnUserUpdated);
    listening_ = false;
}

void MainScreen::OnUserUpdated(const UserUpdatedEvent&) { MarkDirty(MainScreenFlags::User); }

void MainScreen::OnUpdate() {
    UIWidgetOf<MainScreenFlags>::OnUpdate();
    if (ui::Button* shop = shopButton.Get()) shop->GetGameObject().SetActive(ShopOffered());
    MarkClean();
}
