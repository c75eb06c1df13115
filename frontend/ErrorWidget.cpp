/*
 * Picks a message from the state of the API, data and shop services and writes it to the label
 * once, at init. A later change of state does not alter the text on screen. The click handler asks
 * the API service again for the forced update before it requests the quit.
 */
#include "frontend/ErrorWidget.h"

#include "core/data/DataService.h"
#include "online/ApiService.h"
#include "online/ShopService.h"
#include "platform/engine/Engine.h"
#include "ui/utilities/OpenURL.h"

namespace {

// The first matching cause wins, so maintenance hides a forced update when both are set. A service
// that does not exist is skipped, not created, and the last message serves as the fallback.
const char* Rest() {
    ApiService* api = Singleton<ApiService>::HasInstance() ? ApiService::Instance() : nullptr;
    if (api && api->InMaintenanceMode())
        return "<color=#FFFFFF99><size=20>We are currently undergoing routine maintenance that shouldn't take too "
               "long, sorry for the inconvenience!</size></color>";
    if (api && api->ShouldForceUpdate())
        return "<color=#FFFFFF99><size=20>A required update is available for your game! Please update your app to "
               "continue...</size></color>";
    DataService* data = Singleton<DataService>::HasInstance() ? DataService::Instance() : nullptr;
    ShopService* shop = Singleton<ShopService>::HasInstance() ? ShopService::Instance() : nullptr;
    // With both data sets loaded, what is left to blame is the game server. If just one is loaded,
    // say the game data without the shop, the message about the latest data is returned.
    if (data && shop && data->IsDataLoaded() && shop->IsDataLoaded())
        return "<color=#FFFFFF99><size=20>We weren't able to connect to the game server, please make sure you're "
               "connected to the internet!</size></color>";
    return "<color=#FFFFFF99><size=20>We weren't able to connect to pull the latest game data, please make sure "
           "you're connected to the internet!</size></color>";
}

}  // namespace

std::string ErrorWidget::ContentText() { return std::string("Oh no!\n\n") + Rest(); }

void ErrorWidget::OnInit() {
    UIWidget::OnInit();
    if (ui::Text* label = contentLabel.Get()) label->SetText(ContentText());
}

void ErrorWidget::OnTriggerClick() {
    ApiService* api = Singleton<ApiService>::HasInstance() ? ApiService::Instance() : nullptr;
    if (api && api->ShouldForceUpdate()) OpenURL::TryOpenURL(kStorePage);
    GetEngine().RequestQuit();
}
