/*
 * Works out the label text from the services' current state on each update, so the screen follows
 * a sign-in or a changed balance without being told.
 */
#include "app/PlaceholderScreens.h"

#include "core/StorageKeys.h"
#include "core/data/DataService.h"
#include "online/ApiService.h"
#include "online/ShopService.h"
#include "online/UserService.h"

std::string PlaceholderScreen::Describe() const {
  switch (kind) {
    case Kind::Splash:
      return "Starting...";
    case Kind::Loading:
      return "Loading...";
    case Kind::MainMenu: {
      // HasInstance is asked before Instance, so a service that does not exist yet counts as
      // absent and the guest name is shown.
      UserService* users = Singleton<UserService>::HasInstance() ? UserService::Instance() : nullptr;
      auto user = users ? users->GetUser() : nullptr;
      if (!user) return "Main menu\n" + std::string(StorageKeys::DefaultGuestUserName);
      return "Main menu\n" + users->GetFullUsername() + "\nCoins: " + std::to_string(user->coins) +
             "   Gems: " + std::to_string(user->gems);
    }
    case Kind::Error: {
      ApiService* api = Singleton<ApiService>::HasInstance() ? ApiService::Instance() : nullptr;
      // The first cause that applies wins: maintenance, then a forced update. With data and shop
      // both loaded the connection is blamed, otherwise the data.
      if (api && api->InMaintenanceMode()) return "The game is under maintenance. Please come back later.";
      if (api && api->ShouldForceUpdate()) return "A new version is required. Please update the game.";
      DataService* data = Singleton<DataService>::HasInstance() ? DataService::Instance() : nullptr;
      ShopService* shop = Singleton<ShopService>::HasInstance() ? ShopService::Instance() : nullptr;
      if (data && shop && data->IsDataLoaded() && shop->IsDataLoaded()) return "Could not connect to the game server.";
      return "Could not load the latest game data.";
    }
  }
  return {};
}

void PlaceholderScreen::OnUpdate() {
  if (ui::Text* text = label.Get()) {
    std::string now = Describe();
    // Sets the text only when it differs from what the label holds.
    if (now != text->GetText()) text->SetText(std::move(now));
  }
}
