/*
 * Combines the generic scene builders with the popups, HUD and invitation handler of the other
 * subsystems. Register installs the templates first and then the scene builders, which run only
 * when their scene is loaded. The menu and game builders here hide the generic ones of the same
 * name and call them before adding their own objects.
 */
#include "app/ClientSceneTemplates.h"

#include "fishing/FishingCollectionTemplates.h"
#include "fishing/FishingHudPopupTemplates.h"
#include "fishing/FishingPopupTemplates.h"
#include "frontend/FrontendPrefabs.h"
#include "hud/HUDTemplates.h"
#include "meta/MetaPopupTemplates.h"
#include "online/ServerInvitationHandler.h"
#include "online/UserService.h"
#include "platform/engine/GameObject.h"
#include "ui/UIPopupsManager.h"

namespace {

// Friends' invitations into a lobby can arrive in the main menu and in a match.
void AddServerInvitations() {
    engine::GameObject::Create("ServerInvitationHandler")->AddComponent<ServerInvitationHandler>();
}

}  // namespace

PopupDataAsset ClientSceneTemplates::PopupRegistry() {
    PopupDataAsset registry;
    registry.popupsData[PopupType::Confirmation] = kConfirmationPopup;
    MetaPopupTemplates::AddTo(registry);
    FishingPopupTemplates::AddTo(registry);
    FishingCollectionTemplates::AddTo(registry);
    FishingHudPopupTemplates::AddTo(registry);
    FrontendPrefabs::AddTo(registry);
    registry.popupsData.OnBeforeSerialize();
    return registry;
}

void ClientSceneTemplates::RegisterUiTemplates(engine::Engine& e) {
    SceneTemplates::RegisterUiTemplates(e);
    MetaPopupTemplates::Register(e);
    FishingPopupTemplates::Register(e);
    FishingCollectionTemplates::Register(e);
    FishingHudPopupTemplates::Register(e);
    HUDTemplates::Register(e);
    // Replaces the whole registry, so popups added to it earlier are lost if this runs again.
    Popups(e) = PopupRegistry();
    // A signed-in user without a friend code is asked for one as a popup manager starts.
    std::function<bool()>& needsFriendCode = UIPopupsManager::NeedsFriendCode(e);
    // A check installed beforehand is kept.
    if (!needsFriendCode) {
        needsFriendCode = [] {
            if (!Singleton<UserService>::HasInstance()) return false;
            UserService* users = UserService::Instance();
            if (!users) return false;
            auto user = users->GetUser();
            // A missing friend code and an empty one both count as needed. With no user service or
            // no user the answer is false, so nobody is asked before signing in.
            return user && (!user->friend_code || user->friend_code->empty());
        };
    }
}

void ClientSceneTemplates::BuildMainMenuScene() {
    SceneTemplates::BuildMainMenuScene();
    AddServerInvitations();
}

void ClientSceneTemplates::BuildGameScene() {
    SceneTemplates::BuildGameScene(HUDTemplates::BuildGameHud);
    AddServerInvitations();
}

void ClientSceneTemplates::Register(engine::Engine& e) {
    RegisterUiTemplates(e);
    auto add = [&e](const char* name, void (*build)()) {
        // A scene that already has a builder keeps it, as with the splash scene that ClientScenes
        // registers first. The function pointer is captured by value because the builder is called
        // long after this helper is gone.
        if (!e.HasScene(name)) e.RegisterScene(name, [build](engine::Scene&) { build(); });
    };
    add(kSplashScene, BuildSplashScene);
    add(kMainMenuScene, BuildMainMenuScene);
    add(kGameScene, BuildGameScene);
    add(kErrorScene, BuildErrorScene);
    add(kLoadingScene, BuildLoadingScene);
}
