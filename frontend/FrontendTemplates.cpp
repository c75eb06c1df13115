#include "frontend/FrontendTemplates.h"

#include <string>

#include "core/EventManager.h"
#include "frontend/ErrorWidget.h"
#include "frontend/FrontendPopups.h"
#include "frontend/FrontendTemplateKit.h"
#include "frontend/AvatarChooserWidget.h"
#include "frontend/FriendCodeChooserWidget.h"
#include "frontend/GuestBlockerPopup.h"
#include "frontend/HUDAvatarEntry.h"
#include "frontend/HUDProfileStatEntry.h"
#include "platform/ui/LayoutGroup.h"
#include "frontend/HowToPlayPopup.h"
#include "frontend/AddFriendPopup.h"
#include "frontend/HUDInviteToPartyEntry.h"
#include "frontend/InviteToPartyPopup.h"
#include "frontend/JoinLobbyHandler.h"
#include "frontend/SearchMatchmakingPopup.h"
#include "frontend/LoginPopup.h"
#include "frontend/MainMenuLayout.h"
#include "frontend/MainMenuRoom.h"
#include "hud/HUDTemplates.h"
#include "online/ServerInvitationHandler.h"
#include "platform/engine/Scene.h"
#include "platform/render/Camera.h"
#include "world/StaticCamera.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "ui/SceneTemplates.h"
#include "ui/PopupEvents.h"

using engine::GameObject;
using engine::Transform;
using K = FrontendTemplateKit;

namespace {

// Half the width of the menu room the camera shows, in world units.
constexpr float kRoomHalfWidth = 11;

GameObject* SceneCanvas(engine::Scene& scene) {
    for (GameObject* root : scene.GetRootGameObjects())
        if (root->Name() == "Canvas") return root;
    return nullptr;
}

template <class P>
P* ClosablePopup(GameObject& root, engine::Vector2 size, const char* titleKey, const char* bodyKey) {
    auto* popup = root.AddComponent<P>();
    Transform& panel = K::PopupFrame(root, *popup, size, titleKey);
    if (bodyKey) {
        ui::Text* body =
            K::TranslatedLabel(panel, "Description", {0, 10}, {size.x - 60, size.y - 220}, 28, K::kInk, bodyKey);
        body->alignment = ui::TextAnchor::MiddleCenter;
    }
    engine::Ref<P> self(popup);
    K::Button(panel, "CloseButton", {0.5f, 0}, {0, 60}, {240, 70}, K::kNeutral, "ok", [self] {
        if (P* p = self.Get()) p->Hide(false);
    });
    return popup;
}

void OpenPopup(PopupType type) {
    ShowPopupEvent e;
    e.popupType = type;
    RaiseEvent(e);
}

void BuildGuestActions(GameObject& root) {
    auto* popup = ClosablePopup<GuestActionsPopup>(root, {640, 460}, "guest_actions_title", nullptr);
    Transform& panel = *root.GetTransform().Find("Content");
    engine::Ref<GuestActionsPopup> self(popup);
    auto then = [self](PopupType type) {
        return [self, type] {
            if (GuestActionsPopup* p = self.Get()) p->Hide(false);
            OpenPopup(type);
        };
    };
    K::Button(panel, "LoginButton", {0.5f, 0.5f}, {0, 90}, {420, 70}, K::kAction, "login", then(PopupType::Login));
    K::Button(panel, "NameButton", {0.5f, 0.5f}, {0, 5}, {420, 70}, K::kNeutral, "choose_name",
              then(PopupType::FriendCodeChooser));
    K::Button(panel, "AvatarButton", {0.5f, 0.5f}, {0, -80}, {420, 70}, K::kNeutral, "choose_avatar",
              then(PopupType::ProfileAvatarChooser));
}

void BuildLogin(GameObject& root) {
    auto* popup = root.AddComponent<LoginPopup>();
    Transform& panel = K::PopupFrame(root, *popup, {640, 700}, "login");
    engine::Ref<LoginPopup> self(popup);
    auto button = [&](const char* name, float y, engine::Color c, const char* key, void (LoginPopup::*action)()) {
        ui::Button* b = K::Button(panel, name, {0.5f, 0.5f}, {0, y}, {440, 72}, c, key, [self, action] {
            if (LoginPopup* p = self.Get()) (p->*action)();
        });
        return K::Element(K::Rect(b->GetGameObject()), UIComponent::AnimationType::None);
    };
    popup->discordEmbedOption =
        button("DiscordEmbedButton", 250, {0.35f, 0.4f, 0.9f, 1}, "login_discord", &LoginPopup::OnTriggerDiscord);
    popup->discordNormal =
        button("DiscordButton", 250, {0.35f, 0.4f, 0.9f, 1}, "login_discord", &LoginPopup::OnTriggerDiscord);
    popup->zeltButton = button("ZeltButton", 160, K::kAction, "login_zelt", &LoginPopup::OnTriggerZeltcorp);
    popup->googleButton =
        button("GoogleButton", 70, {0.85f, 0.3f, 0.25f, 1}, "login_google", &LoginPopup::OnTriggerGoogle);
    popup->facebookButton =
        button("FacebookButton", -20, {0.23f, 0.35f, 0.6f, 1}, "login_facebook", &LoginPopup::OnTriggerFacebook);
    popup->discordEmbedOption->GetGameObject().SetActive(false);
    popup->discordNormal->GetGameObject().SetActive(false);
    auto* notice = K::Child(panel, "BrowserNotice");
    K::Place(notice, {0.5f, 0.5f}, {0, -150}, {600, 190});
    ui::Text* message = K::TranslatedLabel(notice->GetTransform(), "Message", {0, 65}, {580, 60}, 22, K::kDanger,
                                           "login_browser_unavailable");
    message->alignment = ui::TextAnchor::MiddleCenter;
    auto* box = K::Child(notice->GetTransform(), "AddressBox");
    K::Place(box, {0.5f, 0.5f}, {0, -5}, {580, 80});
    K::Fill(box, K::kWhite);
    ui::Text* address = K::Label(box->GetTransform(), "Address", {0, 0}, {564, 74}, 18, K::kInk);
    address->richText = false;
    popup->browserAddress = address;
    K::Button(
        notice->GetTransform(), "CopyButton", {0.5f, 0.5f}, {0, -75}, {180, 44}, K::kNeutral, "copy",
        [self] {
            if (LoginPopup* p = self.Get()) p->CopyBrowserAddress();
        },
        22);
    popup->browserNotice = K::Element(notice, UIComponent::AnimationType::None);
    K::Button(panel, "CloseButton", {0.5f, 0}, {0, 55}, {240, 64}, K::kDanger, "cancel", [self] {
        if (LoginPopup* p = self.Get()) p->Hide(false);
    });
}

void BuildGuestBlocker(GameObject& root) {
    auto* popup = ClosablePopup<GuestBlockerPopup>(root, {640, 420}, "guest_blocker_title", "guest_blocker_text");
    Transform& panel = *root.GetTransform().Find("Content");
    engine::Ref<GuestBlockerPopup> self(popup);
    K::Button(panel, "LoginButton", {0.5f, 0.5f}, {0, -40}, {360, 70}, K::kAction, "login", [self] {
        if (GuestBlockerPopup* p = self.Get()) p->Hide(false);
        OpenPopup(PopupType::Login);
    });
}

void BuildStatEntry(GameObject& root) {
    auto* rt = K::Rect(root);
    rt->SetSizeDelta({800, 56});
    K::Fill(rt, {1, 1, 1, 0.07f})->raycastTarget = false;
    auto* icon = K::Child(root.GetTransform(), "StatImage");
    K::Place(icon, {0, 0.5f}, {36, 0}, {44, 44});
    K::Fill(icon, {0.9f, 0.75f, 0.3f, 1})->raycastTarget = false;
    // The name starts a little right of the icon (which ends 58 in).
    K::Label(root.GetTransform(), "StatName", {-110, 0}, {440, 50}, 28, K::kWhite)->alignment =
        ui::TextAnchor::MiddleLeft;
    K::Label(root.GetTransform(), "StatValue", {300, 0}, {160, 50}, 30, {1.0f, 0.85f, 0.4f, 1});
    root.AddComponent<ui::CanvasGroup>();
    root.AddComponent<HUDProfileStatEntry>()->animationType = UIComponent::AnimationType::FadeInOut;
}

void BuildAvatarEntry(GameObject& root) {
    auto* rt = K::Rect(root);
    rt->SetSizeDelta({130, 130});
    ui::Image* frame = K::Fill(rt, {0.3f, 0.3f, 0.38f, 1});
    auto* selected = K::Child(root.GetTransform(), "SelectedImage");
    K::Stretch(selected);
    K::Fill(selected, K::kAction)->raycastTarget = false;
    auto* image = K::Child(root.GetTransform(), "AvatarImage");
    K::Place(image, {0.5f, 0.5f}, {0, 0}, {104, 104});
    K::AvatarPicture(image);
    root.AddComponent<ui::CanvasGroup>();
    root.AddComponent<ui::Button>()->targetGraphic = frame;
    root.AddComponent<HUDAvatarEntry>();
}

void BuildAvatarChooser(GameObject& root) {
    auto* popup = root.AddComponent<AvatarChooserWidget>();
    Transform& panel = K::PopupFrame(root, *popup, {900, 680}, "choose_avatar");
    auto* grid = K::Child(panel, "EntriesContiner");
    K::Place(grid, {0.5f, 0.5f}, {0, 0}, {820, 460});
    auto* layout = grid->GetGameObject().AddComponent<ui::GridLayoutGroup>();
    layout->cellSize = {130, 130};
    layout->spacing = {20, 20};
    popup->entriesContiner = &grid->GetTransform();
    engine::Ref<AvatarChooserWidget> self(popup);
    K::Button(panel, "CloseButton", {0.5f, 0}, {0, 55}, {240, 64}, K::kNeutral, "ok", [self] {
        if (AvatarChooserWidget* p = self.Get()) p->Hide(false);
    });
}

void BuildFriendCodeChooser(GameObject& root) {
    auto* popup = root.AddComponent<FriendCodeChooserWidget>();
    Transform& panel = K::PopupFrame(root, *popup, {720, 420}, "choose_name");
    popup->friendCodeInput = K::Input(panel, "FriendCodeInput", {0, 20}, {560, 76}, "name_placeholder");
    popup->friendCodeInput->characterLimit = 16;
    engine::Ref<FriendCodeChooserWidget> self(popup);
    popup->saveButton = K::Button(panel, "SaveButton", {0.5f, 0}, {140, 60}, {240, 70}, K::kAction, "save", [self] {
        if (FriendCodeChooserWidget* p = self.Get()) p->OnTriggerSave();
    });
    K::Button(panel, "CloseButton", {0.5f, 0}, {-140, 60}, {240, 70}, K::kDanger, "cancel", [self] {
        if (FriendCodeChooserWidget* p = self.Get()) p->Hide(false);
    });
}

void BuildMatchmaking(GameObject& root) {
    auto* popup = root.AddComponent<SearchMatchmakingPopup>();
    Transform& panel = K::PopupFrame(root, *popup, {820, 620}, "play_title");
    popup->regionText = K::Label(panel, "RegionTip", {0, 210}, {760, 44}, 24, {0.3f, 0.3f, 0.4f, 1});
    popup->matchmakingButton =
        K::Button(panel, "MatchmakingOption", {0.5f, 0.5f}, {-190, 100}, {340, 110}, K::kAction, "matchmaking", {}, 34);
    popup->privateLobbyButton = K::Button(panel, "PrivateLobbyOption", {0.5f, 0.5f}, {190, 100}, {340, 110},
                                          K::kNeutral, "private_lobby", {}, 34);
    auto* join = K::Child(panel, "JoinLobby");
    K::Place(join, {0.5f, 0.5f}, {0, -80}, {720, 120});
    join->GetGameObject().AddComponent<ui::CanvasGroup>();
    K::TranslatedLabel(join->GetTransform(), "Caption", {0, 40}, {700, 36}, 24, K::kInk, "lobby_code");
    K::Input(join->GetTransform(), "JoinLobbyInput", {-110, -20}, {460, 70}, "lobby_code")->characterLimit = 200;
    K::Button(join->GetTransform(), "JoinLobbyButton", {0.5f, 0.5f}, {250, -20}, {200, 70}, K::kAction, "join_lobby");
    auto* handler = join->GetGameObject().AddComponent<JoinLobbyHandler>();
    handler->animationType = UIComponent::AnimationType::None;
    popup->joinLobbyUI = handler;
    engine::Ref<SearchMatchmakingPopup> self(popup);
    K::Button(panel, "CloseButton", {0.5f, 0}, {0, 55}, {240, 64}, K::kDanger, "cancel", [self] {
        if (SearchMatchmakingPopup* p = self.Get()) p->Hide(false);
    });
}

void BuildInviteToParty(GameObject& root) {
    auto* popup = root.AddComponent<InviteToPartyPopup>();
    Transform& panel = K::PopupFrame(root, *popup, {820, 760}, "invite_to_party");
    auto* list = K::Child(panel, "Friends");
    K::Place(list, {0.5f, 0.5f}, {0, 0}, {760, 540});
    auto* layout = list->GetGameObject().AddComponent<ui::VerticalLayoutGroup>();
    layout->spacing = 8;
    layout->childForceExpandHeight = false;
    layout->childControlHeight = false;
    popup->friendsContainer = &list->GetTransform();
    ui::Text* none = K::TranslatedLabel(panel, "NoFriends", {0, 0}, {700, 60}, 28, K::kInk, "no_friends");
    popup->noFriends = &none->GetGameObject();
    popup->inviteToPartyEntry = [](Transform& p) -> HUDInviteToPartyEntry* {
        auto* row = K::Child(p, "InviteEntry");
        row->SetSizeDelta({760, 80});
        K::Fill(row, {0.2f, 0.24f, 0.32f, 1})->raycastTarget = false;
        auto* e = row->GetGameObject().AddComponent<HUDInviteToPartyEntry>();
        auto* icon = K::Child(row->GetTransform(), "Icon");
        K::Place(icon, {0, 0.5f}, {45, 0}, {60, 60});
        e->userIcon = K::AvatarPicture(icon);
        e->username = K::Label(row->GetTransform(), "Username", {-110, 14}, {380, 40}, 28, K::kWhite);
        e->username->alignment = ui::TextAnchor::MiddleLeft;
        e->statusText = K::Label(row->GetTransform(), "Status", {-110, -20}, {380, 32}, 22, K::kWhite);
        e->statusText->alignment = ui::TextAnchor::MiddleLeft;
        engine::Ref<HUDInviteToPartyEntry> self(e);
        K::Button(
            row->GetTransform(), "InviteButton", {1, 0.5f}, {-110, 0}, {190, 56}, K::kAction, "invite",
            [self] {
                if (HUDInviteToPartyEntry* r = self.Get()) r->OnTriggerInviteFriendToParty();
            },
            22);
        return e;
    };
    engine::Ref<InviteToPartyPopup> self(popup);
    K::Button(panel, "CloseButton", {0.5f, 0}, {0, 55}, {240, 64}, K::kNeutral, "ok", [self] {
        if (InviteToPartyPopup* p = self.Get()) p->Hide(false);
    });
}

void BuildAddFriend(GameObject& root) {
    auto* popup = root.AddComponent<AddFriendPopup>();
    Transform& panel = K::PopupFrame(root, *popup, {720, 420}, "add_friend");
    popup->friendCodeInput = K::Input(panel, "FriendCodeInput", {0, 20}, {560, 76}, "friend_code");
    popup->friendCodeInput->characterLimit = 40;
    engine::Ref<AddFriendPopup> self(popup);
    K::Button(panel, "SendButton", {0.5f, 0}, {140, 60}, {240, 70}, K::kAction, "send", [self] {
        if (AddFriendPopup* p = self.Get()) p->OnTriggerAddFriend();
    });
    K::Button(panel, "CloseButton", {0.5f, 0}, {-140, 60}, {240, 70}, K::kDanger, "cancel", [self] {
        if (AddFriendPopup* p = self.Get()) p->Hide(false);
    });
}

}  // namespace

void FrontendTemplates::BuildMainMenuScene(engine::Scene& scene) {
    SceneTemplates::BuildMainMenuScene();
    // Friends' invitations into a lobby can arrive in the main menu.
    GameObject::Create("ServerInvitationHandler")->AddComponent<ServerInvitationHandler>();
    GameObject* canvas = SceneCanvas(scene);
    if (!canvas) return;
    // The room's camera: kept where the scene puts it, fitted to the screen's width.
    GameObject* camera = GameObject::Create("MainCamera");
    camera->SetTag("MainCamera");
    camera->GetTransform().SetPosition({0, 20, -20});
    camera->GetTransform().SetRotation(engine::Quaternion::Euler(45, 0, 0));
    camera->AddComponent<render::Camera>()->backgroundColor = SceneTemplates::kMainMenuBackground;
    // The room shows under the menu: the canvas backdrop stays see-through.
    if (Transform* back = canvas->GetTransform().Find("Background"))
        if (auto* image = back->GetGameObject().GetComponent<ui::Image>()) image->color = {0, 0, 0, 0};
    auto* fit = camera->AddComponent<StaticCamera>();
    fit->scalingType = CameraScalingType::FixedWidth;
    fit->fixedScalingTarget = kRoomHalfWidth;
    MainMenuRoom::Build(engine::Engine::Current());
    MainMenuLayout::BuildMenu(canvas->GetTransform());
    HUDTemplates::BuildMobileControls(canvas->GetTransform());
    HUDTemplates::BuildFpsCounter();
    if (Transform* popups = canvas->GetTransform().Find("Popups")) popups->SetAsLastSibling();
}

void FrontendTemplates::BuildErrorScene(engine::Scene& scene) {
    SceneTemplates::BuildErrorScene();
    GameObject* canvas = SceneCanvas(scene);
    if (!canvas) return;
    auto* rt = K::Child(canvas->GetTransform(), "ErrorWidget");
    K::Stretch(rt);
    auto* widget = rt->GetGameObject().AddComponent<ErrorWidget>();
    widget->startVisible = true;
    ui::Text* label = K::Label(rt->GetTransform(), "Content", {0, 80}, {1200, 400}, 56, K::kWhite);
    widget->contentLabel = label;
    engine::Ref<ErrorWidget> self(widget);
    K::Button(rt->GetTransform(), "QuitButton", {0.5f, 0.5f}, {0, -240}, {320, 90}, K::kDanger, "quit", [self] {
        if (ErrorWidget* w = self.Get()) w->OnTriggerClick();
    });
}

void FrontendTemplates::Register(engine::Engine& e) {
    auto add = [&e](const char* path, engine::Engine::TemplateBuilder b) {
        if (!e.HasTemplate(path)) e.RegisterTemplate(path, std::move(b));
    };
    MainMenuRoom::Register(e);
    add(kAlphaTestPopup, [](GameObject& r) {
        ClosablePopup<AlphaTestPopup>(r, {720, 420}, "alpha_test_title", "alpha_test_text");
    });
    add(kGuestActionsPopup, BuildGuestActions);
    add(kLoginPopup, BuildLogin);
    add(kGuestBlockerPopup, BuildGuestBlocker);
    add(kStatEntry, BuildStatEntry);
    add(kAvatarEntry, BuildAvatarEntry);
    add(kAvatarChooserPopup, BuildAvatarChooser);
    add(kFriendCodeChooserPopup, BuildFriendCodeChooser);
    add(kMatchmakingPopup, BuildMatchmaking);
    add(kInviteToPartyPopup, BuildInviteToParty);
    add(kAddFriendPopup, BuildAddFriend);
    add(kHowToPlayPopup, [](GameObject& r) {
        ClosablePopup<HowToPlayPopup>(r, {900, 600}, "how_to_play", "how_to_play_text");
    });
    auto scene = [&e](const char* name, void (*build)(engine::Scene&)) {
        if (!e.HasScene(name)) e.RegisterScene(name, build);
    };
    scene(SceneTemplates::kMainMenuScene, BuildMainMenuScene);
    scene(SceneTemplates::kErrorScene, BuildErrorScene);
}
