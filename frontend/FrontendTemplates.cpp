/*
 * Builds the front end's popups, list entries and two scenes as object trees in code. Register
 * hands the builders to the engine under template paths and scene names, and a template builder
 * then fills the root object it is given. A popup builder adds the popup component, frames it,
 * places widgets on the framed panel and stores in the component's fields those it has to reach
 * later. Click handlers hold an engine::Ref to their component and test it before use. Some
 * children are looked up by name, so a name given here has to match the lookup.
 */
#include "frontend/FrontendTemplates.h"

#include <string>

#include "core/EventManager.h"
#include "frontend/ErrorWidget.h"
#include "frontend/FrontendPopups.h"
#include "ui/Layout.h"
#include "ui/MenuParts.h"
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
namespace K = menuparts;

namespace {

// Half the width of the menu room the camera shows, in world units.
constexpr float kRoomHalfWidth = 11;

// Returns the first root object named "Canvas", or null if the scene has none. The scene builders
// call it after the framework's part has run, since the canvas is expected from there, and stop
// early on null.
GameObject* SceneCanvas(engine::Scene& scene) {
    for (GameObject* root : scene.GetRootGameObjects())
        if (root->Name() == "Canvas") return root;
    return nullptr;
}

// Adds popup component P to the root, frames it and gives it an "ok" button that hides it. With a
// null bodyKey the middle of the panel stays empty for the caller's own widgets. P has to offer
// Hide(bool).
template <class P>
P* ClosablePopup(GameObject& root, engine::Vector2 size, const char* titleKey, const char* bodyKey) {
    auto* popup = root.AddComponent<P>();
    Transform& panel = K::PopupFrame(root, *popup, size, titleKey);
    if (bodyKey) {
        // The text area leaves a margin at the sides and room for title and button. For a 640 by
        // 420 panel it is 580 by 200, centred 10 above the middle, so it ends 120 above the
        // panel's bottom edge; the button below reaches up to 95.
        ui::Text* body =
            layout::TranslatedLabel(panel, "Description", {0, 10}, {size.x - 60, size.y - 220}, 28, K::kInk, bodyKey);
        body->alignment = ui::TextAnchor::MiddleCenter;
    }
    // The handler keeps a Ref instead of the raw pointer, so a click that comes when the popup no
    // longer exists finds null and does nothing.
    engine::Ref<P> self(popup);
    layout::TranslatedButton(panel, "CloseButton", {0.5f, 0}, {0, 60}, {240, 70}, K::kNeutral, "ok", [self] {
        if (P* p = self.Get()) p->Hide(false);
    });
    return popup;
}

// Asks for a popup by raising an event, so the builders need no pointer to whatever shows popups.
void OpenPopup(PopupType type) {
    ShowPopupEvent e;
    e.popupType = type;
    RaiseEvent(e);
}

// Passes no body key, which frees the space between title and "ok" for three buttons. They are 70
// high and 85 apart (90, 5, -80), leaving gaps of 15.
void BuildGuestActions(GameObject& root) {
    auto* popup = ClosablePopup<GuestActionsPopup>(root, {640, 460}, "guest_actions_title", nullptr);
    // ClosablePopup returns the component and not the panel, so the panel is fetched by name. This
    // relies on the popup frame having a direct child called "Content".
    Transform& panel = *root.GetTransform().Find("Content");
    engine::Ref<GuestActionsPopup> self(popup);
    // Makes the click handler for one target popup. The type is copied into the inner lambda
    // because the handler runs long after this builder has returned.
    auto then = [self](PopupType type) {
        return [self, type] {
            // Hiding comes first, so the next popup is requested when this one is already on its
            // way out. The request goes out even if this popup is gone.
            if (GuestActionsPopup* p = self.Get()) p->Hide(false);
            OpenPopup(type);
        };
    };
    layout::TranslatedButton(panel, "LoginButton", {0.5f, 0.5f}, {0, 90}, {420, 70}, K::kAction, "login",
                             then(PopupType::Login));
    layout::TranslatedButton(panel, "NameButton", {0.5f, 0.5f}, {0, 5}, {420, 70}, K::kNeutral, "choose_name",
                             then(PopupType::FriendCodeChooser));
    layout::TranslatedButton(panel, "AvatarButton", {0.5f, 0.5f}, {0, -80}, {420, 70}, K::kNeutral, "choose_avatar",
                             then(PopupType::ProfileAvatarChooser));
}

// Stacks the provider buttons in one column with the browser notice below it. The popup receives
// each button as a component and so can show or hide it separately.
void BuildLogin(GameObject& root) {
    auto* popup = root.AddComponent<LoginPopup>();
    Transform& panel = K::PopupFrame(root, *popup, {640, 700}, "login");
    engine::Ref<LoginPopup> self(popup);
    // Makes one provider button whose click calls the given LoginPopup member function. The self
    // and action captures are copies, as the click comes after this function's locals are gone;
    // panel and self are referenced only while building.
    auto button = [&](const char* name, float y, engine::Color c, const char* key, void (LoginPopup::*action)()) {
        ui::Button* b = layout::TranslatedButton(panel, name, {0.5f, 0.5f}, {0, y}, {440, 72}, c, key, [self, action] {
            if (LoginPopup* p = self.Get()) (p->*action)();
        });
        return layout::Animated(layout::Rect(b->GetGameObject()), UIComponent::AnimationType::None);
    };
    // The two Discord buttons share one position, caption and action; they differ only in the
    // field that holds them.
    popup->discordEmbedOption =
        button("DiscordEmbedButton", 250, {0.35f, 0.4f, 0.9f, 1}, "login_discord", &LoginPopup::OnTriggerDiscord);
    popup->discordNormal =
        button("DiscordButton", 250, {0.35f, 0.4f, 0.9f, 1}, "login_discord", &LoginPopup::OnTriggerDiscord);
    popup->zeltButton = button("ZeltButton", 160, K::kAction, "login_zelt", &LoginPopup::OnTriggerZeltcorp);
    popup->googleButton =
        button("GoogleButton", 70, {0.85f, 0.3f, 0.25f, 1}, "login_google", &LoginPopup::OnTriggerGoogle);
    popup->facebookButton =
        button("FacebookButton", -20, {0.23f, 0.35f, 0.6f, 1}, "login_facebook", &LoginPopup::OnTriggerFacebook);
    // Both start inactive because they occupy the same spot: activating the two together would
    // stack them. The popup's fields let it activate the one it needs.
    popup->discordEmbedOption->GetGameObject().SetActive(false);
    popup->discordNormal->GetGameObject().SetActive(false);
    // The notice groups message, address and copy button under one parent, so hiding the parent
    // hides all of them.
    auto* notice = layout::Child(panel, "BrowserNotice");
    layout::Position(notice, {0.5f, 0.5f}, {0, -150}, {600, 190});
    ui::Text* message = layout::TranslatedLabel(notice->GetTransform(), "Message", {0, 65}, {580, 60}, 22, K::kDanger,
                                                "login_browser_unavailable");
    message->alignment = ui::TextAnchor::MiddleCenter;
    auto* box = layout::Child(notice->GetTransform(), "AddressBox");
    layout::Position(box, {0.5f, 0.5f}, {0, -5}, {580, 80});
    layout::Fill(box, K::kWhite);
    ui::Text* address = layout::Label(box->GetTransform(), "Address", {0, 0}, {564, 74}, 18, K::kInk);
    // Rich text is off so that the address is shown literally; characters that look like markup
    // would otherwise be interpreted and vanish from the text.
    address->richText = false;
    // The label is created empty and handed to the popup, which has to supply the text.
    popup->browserAddress = address;
    layout::TranslatedButton(
        notice->GetTransform(), "CopyButton", {0.5f, 0.5f}, {0, -75}, {180, 44}, K::kNeutral, "copy",
        [self] {
            if (LoginPopup* p = self.Get()) p->CopyBrowserAddress();
        },
        22);
    popup->browserNotice = layout::Animated(notice, UIComponent::AnimationType::None);
    // The anchor is the panel's bottom edge. In a panel 700 high, y 55 lies at -295 from the
    // centre, so the button's top is at -263, below the notice, which ends at -245.
    layout::TranslatedButton(panel, "CloseButton", {0.5f, 0}, {0, 55}, {240, 64}, K::kDanger, "cancel", [self] {
        if (LoginPopup* p = self.Get()) p->Hide(false);
    });
}

// Uses the standard closable popup with body text and adds a login button that leads on to the
// login popup.
void BuildGuestBlocker(GameObject& root) {
    auto* popup = ClosablePopup<GuestBlockerPopup>(root, {640, 420}, "guest_blocker_title", "guest_blocker_text");
    Transform& panel = *root.GetTransform().Find("Content");
    engine::Ref<GuestBlockerPopup> self(popup);
    layout::TranslatedButton(panel, "LoginButton", {0.5f, 0.5f}, {0, -40}, {360, 70}, K::kAction, "login", [self] {
        if (GuestBlockerPopup* p = self.Get()) p->Hide(false);
        OpenPopup(PopupType::Login);
    });
}

// A row for one profile statistic: icon, name and value. The value's box spans 220 to 380 right of
// the centre and the name's box ends at 110, so long names do not run under the value.
void BuildStatEntry(GameObject& root) {
    auto* rt = layout::Rect(root);
    rt->SetSizeDelta({800, 56});
    // The row and its icon ignore the pointer, so they do not block input meant for what lies
    // behind them.
    layout::Fill(rt, {1, 1, 1, 0.07f})->raycastTarget = false;
    auto* icon = layout::Child(root.GetTransform(), "StatImage");
    layout::Position(icon, {0, 0.5f}, {36, 0}, {44, 44});
    layout::Fill(icon, {0.9f, 0.75f, 0.3f, 1})->raycastTarget = false;
    // The name starts a little right of the icon (which ends 58 in).
    layout::Label(root.GetTransform(), "StatName", {-110, 0}, {440, 50}, 28, K::kWhite)->alignment =
        ui::TextAnchor::MiddleLeft;
    layout::Label(root.GetTransform(), "StatValue", {300, 0}, {160, 50}, 30, {1.0f, 0.85f, 0.4f, 1});
    // The canvas group carries the alpha of the whole row, which the entry's fade works on.
    root.AddComponent<ui::CanvasGroup>();
    root.AddComponent<HUDProfileStatEntry>()->animationType = UIComponent::AnimationType::FadeInOut;
}

// HUDAvatarEntry looks up "AvatarImage" and "SelectedImage" by name and takes the button from the
// root, so renaming a child or moving the button breaks the entry.
void BuildAvatarEntry(GameObject& root) {
    auto* rt = layout::Rect(root);
    rt->SetSizeDelta({130, 130});
    ui::Image* frame = layout::Fill(rt, {0.3f, 0.3f, 0.38f, 1});
    // The marker fills the 130 square and is created before the 104 picture, so it lies behind it
    // and shows as a border 13 wide. It ignores the pointer, leaving clicks to the frame.
    auto* selected = layout::Child(root.GetTransform(), "SelectedImage");
    layout::Stretch(selected);
    layout::Fill(selected, K::kAction)->raycastTarget = false;
    auto* image = layout::Child(root.GetTransform(), "AvatarImage");
    layout::Position(image, {0.5f, 0.5f}, {0, 0}, {104, 104});
    K::AvatarPicture(image);
    root.AddComponent<ui::CanvasGroup>();
    root.AddComponent<ui::Button>()->targetGraphic = frame;
    root.AddComponent<HUDAvatarEntry>();
}

// Builds an empty grid that the widget reaches through entriesContiner; no avatars are created
// here.
void BuildAvatarChooser(GameObject& root) {
    auto* popup = root.AddComponent<AvatarChooserWidget>();
    Transform& panel = K::PopupFrame(root, *popup, {900, 680}, "choose_avatar");
    auto* grid = layout::Child(panel, "EntriesContiner");
    layout::Position(grid, {0.5f, 0.5f}, {0, 0}, {820, 460});
    // The local hides the namespace of the same name, yet layout:: below still compiles: a name
    // before :: is looked up only among namespaces, types and templates. Five cells fit the width
    // of 820 (5 * 130 + 4 * 20 = 730), six would need 880.
    auto* layout = grid->GetGameObject().AddComponent<ui::GridLayoutGroup>();
    layout->cellSize = {130, 130};
    layout->spacing = {20, 20};
    popup->entriesContiner = &grid->GetTransform();
    engine::Ref<AvatarChooserWidget> self(popup);
    layout::TranslatedButton(panel, "CloseButton", {0.5f, 0}, {0, 55}, {240, 64}, K::kNeutral, "ok", [self] {
        if (AvatarChooserWidget* p = self.Get()) p->Hide(false);
    });
}

// The name field sits above a row of two buttons. Their centres are 140 to either side and they
// are 240 wide, so 40 stays free between them.
void BuildFriendCodeChooser(GameObject& root) {
    auto* popup = root.AddComponent<FriendCodeChooserWidget>();
    Transform& panel = K::PopupFrame(root, *popup, {720, 420}, "choose_name");
    popup->friendCodeInput = K::Input(panel, "FriendCodeInput", {0, 20}, {560, 76}, "name_placeholder");
    popup->friendCodeInput->characterLimit = 16;
    engine::Ref<FriendCodeChooserWidget> self(popup);
    // The popup keeps the save button as well as the input, so it can change the button's state
    // after the build.
    popup->saveButton =
        layout::TranslatedButton(panel, "SaveButton", {0.5f, 0}, {140, 60}, {240, 70}, K::kAction, "save", [self] {
            if (FriendCodeChooserWidget* p = self.Get()) p->OnTriggerSave();
        });
    layout::TranslatedButton(panel, "CloseButton", {0.5f, 0}, {-140, 60}, {240, 70}, K::kDanger, "cancel", [self] {
        if (FriendCodeChooserWidget* p = self.Get()) p->Hide(false);
    });
}

// Offers matchmaking, a private lobby and joining a lobby by code in one popup.
void BuildMatchmaking(GameObject& root) {
    auto* popup = root.AddComponent<SearchMatchmakingPopup>();
    Transform& panel = K::PopupFrame(root, *popup, {820, 620}, "play_title");
    popup->regionText = layout::Label(panel, "RegionTip", {0, 210}, {760, 44}, 24, {0.3f, 0.3f, 0.4f, 1});
    // The two option buttons get an empty click handler here. They are stored in the popup's
    // fields, and what a click does has to be attached from there.
    popup->matchmakingButton = layout::TranslatedButton(panel, "MatchmakingOption", {0.5f, 0.5f}, {-190, 100},
                                                        {340, 110}, K::kAction, "matchmaking", {}, 34);
    popup->privateLobbyButton = layout::TranslatedButton(panel, "PrivateLobbyOption", {0.5f, 0.5f}, {190, 100},
                                                         {340, 110}, K::kNeutral, "private_lobby", {}, 34);
    // Input, button and handler live under one parent with its own canvas group, so the join part
    // can be shown, hidden or dimmed as a unit.
    auto* join = layout::Child(panel, "JoinLobby");
    layout::Position(join, {0.5f, 0.5f}, {0, -80}, {720, 120});
    join->GetGameObject().AddComponent<ui::CanvasGroup>();
    layout::TranslatedLabel(join->GetTransform(), "Caption", {0, 40}, {700, 36}, 24, K::kInk, "lobby_code");
    K::Input(join->GetTransform(), "JoinLobbyInput", {-110, -20}, {460, 70}, "lobby_code")->characterLimit = 200;
    layout::TranslatedButton(join->GetTransform(), "JoinLobbyButton", {0.5f, 0.5f}, {250, -20}, {200, 70}, K::kAction,
                             "join_lobby");
    // Added after the input and the button are in place below it. Neither is passed to the
    // handler, and the button has no click handler of its own from this builder.
    auto* handler = join->GetGameObject().AddComponent<JoinLobbyHandler>();
    handler->animationType = UIComponent::AnimationType::None;
    popup->joinLobbyUI = handler;
    engine::Ref<SearchMatchmakingPopup> self(popup);
    layout::TranslatedButton(panel, "CloseButton", {0.5f, 0}, {0, 55}, {240, 64}, K::kDanger, "cancel", [self] {
        if (SearchMatchmakingPopup* p = self.Get()) p->Hide(false);
    });
}

// Sets up an empty friend list, a label for the case of no friends, and a function with which the
// popup makes its rows.
void BuildInviteToParty(GameObject& root) {
    auto* popup = root.AddComponent<InviteToPartyPopup>();
    Transform& panel = K::PopupFrame(root, *popup, {820, 760}, "invite_to_party");
    auto* list = layout::Child(panel, "Friends");
    layout::Position(list, {0.5f, 0.5f}, {0, 0}, {760, 540});
    auto* layout = list->GetGameObject().AddComponent<ui::VerticalLayoutGroup>();
    // Rows keep their own height of 80 because the group neither controls nor stretches it. Six
    // rows with spacing need 6 * 80 + 5 * 8 = 520 of the 540 available; a seventh would not fit.
    layout->spacing = 8;
    layout->childForceExpandHeight = false;
    layout->childControlHeight = false;
    popup->friendsContainer = &list->GetTransform();
    // Lies over the middle of the list area, so it should be visible only while the list is empty.
    // The popup gets its object to switch it.
    ui::Text* none = layout::TranslatedLabel(panel, "NoFriends", {0, 0}, {700, 60}, 28, K::kInk, "no_friends");
    popup->noFriends = &none->GetGameObject();
    // Makes one row under the given parent and returns its entry for the popup to fill. It
    // captures nothing, so it stays valid after this builder returns.
    popup->inviteToPartyEntry = [](Transform& p) -> HUDInviteToPartyEntry* {
        auto* row = layout::Child(p, "InviteEntry");
        row->SetSizeDelta({760, 80});
        layout::Fill(row, {0.2f, 0.24f, 0.32f, 1})->raycastTarget = false;
        auto* e = row->GetGameObject().AddComponent<HUDInviteToPartyEntry>();
        auto* icon = layout::Child(row->GetTransform(), "Icon");
        layout::Position(icon, {0, 0.5f}, {45, 0}, {60, 60});
        e->userIcon = K::AvatarPicture(icon);
        // Both texts start 80 from the row's left edge (380 - 110 - 190), just past the icon,
        // which ends at 75.
        e->username = layout::Label(row->GetTransform(), "Username", {-110, 14}, {380, 40}, 28, K::kWhite);
        e->username->alignment = ui::TextAnchor::MiddleLeft;
        e->statusText = layout::Label(row->GetTransform(), "Status", {-110, -20}, {380, 32}, 22, K::kWhite);
        e->statusText->alignment = ui::TextAnchor::MiddleLeft;
        // Each row's button refers to its own entry, so a click concerns the friend of that row
        // and does nothing once the row is gone.
        engine::Ref<HUDInviteToPartyEntry> self(e);
        layout::TranslatedButton(
            row->GetTransform(), "InviteButton", {1, 0.5f}, {-110, 0}, {190, 56}, K::kAction, "invite",
            [self] {
                if (HUDInviteToPartyEntry* r = self.Get()) r->OnTriggerInviteFriendToParty();
            },
            22);
        return e;
    };
    engine::Ref<InviteToPartyPopup> self(popup);
    layout::TranslatedButton(panel, "CloseButton", {0.5f, 0}, {0, 55}, {240, 64}, K::kNeutral, "ok", [self] {
        if (InviteToPartyPopup* p = self.Get()) p->Hide(false);
    });
}

// Has the same arrangement as the name chooser, but with a limit of 40 characters and a button
// that sends a friend request.
void BuildAddFriend(GameObject& root) {
    auto* popup = root.AddComponent<AddFriendPopup>();
    Transform& panel = K::PopupFrame(root, *popup, {720, 420}, "add_friend");
    popup->friendCodeInput = K::Input(panel, "FriendCodeInput", {0, 20}, {560, 76}, "friend_code");
    popup->friendCodeInput->characterLimit = 40;
    engine::Ref<AddFriendPopup> self(popup);
    layout::TranslatedButton(panel, "SendButton", {0.5f, 0}, {140, 60}, {240, 70}, K::kAction, "send", [self] {
        if (AddFriendPopup* p = self.Get()) p->OnTriggerAddFriend();
    });
    layout::TranslatedButton(panel, "CloseButton", {0.5f, 0}, {-140, 60}, {240, 70}, K::kDanger, "cancel", [self] {
        if (AddFriendPopup* p = self.Get()) p->Hide(false);
    });
}

}  // namespace

// The framework's scene is built first because the canvas is searched for afterwards. The
// invitation handler is created before that search, so it exists even when there is no canvas and
// the camera, room and menu are left out.
void FrontendTemplates::BuildMainMenuScene(engine::Scene& scene) {
    SceneTemplates::BuildMainMenuScene();
    // Friends' invitations into a lobby can arrive in the main menu.
    GameObject::Create("ServerInvitationHandler")->AddComponent<ServerInvitationHandler>();
    GameObject* canvas = SceneCanvas(scene);
    if (!canvas) return;
    // The room's camera: kept where the scene puts it, fitted to the screen's width.
    GameObject* camera = GameObject::Create("MainCamera");
    camera->SetTag("MainCamera");
    // From 20 up and 20 back, a downward pitch of 45 degrees aims the centre of the view at the
    // world's origin.
    camera->GetTransform().SetPosition({0, 20, -20});
    camera->GetTransform().SetRotation(engine::Quaternion::Euler(45, 0, 0));
    camera->AddComponent<render::Camera>()->backgroundColor = SceneTemplates::kMainMenuBackground;
    // The room shows under the menu: the canvas backdrop stays see-through.
    if (Transform* back = canvas->GetTransform().Find("Background"))
        if (auto* image = back->GetGameObject().GetComponent<ui::Image>()) image->color = {0, 0, 0, 0};
    auto* fit = camera->AddComponent<StaticCamera>();
    fit->scalingType = CameraScalingType::FixedWidth;
    // The target is a half width: 11 keeps 22 world units in view across the screen, whatever its
    // aspect ratio.
    fit->fixedScalingTarget = kRoomHalfWidth;
    MainMenuRoom::Build(engine::Engine::Current());
    MainMenuLayout::BuildMenu(canvas->GetTransform());
    HUDTemplates::BuildMobileControls(canvas->GetTransform());
    HUDTemplates::BuildFpsCounter();
    // The menu and the mobile controls were added to the canvas after the popups. Later siblings
    // draw on top, so the popups are moved to the end to stay above them.
    if (Transform* popups = canvas->GetTransform().Find("Popups")) popups->SetAsLastSibling();
}

// Adds a full-screen error widget to the framework's error canvas; without a canvas nothing is
// added.
void FrontendTemplates::BuildErrorScene(engine::Scene& scene) {
    SceneTemplates::BuildErrorScene();
    GameObject* canvas = SceneCanvas(scene);
    if (!canvas) return;
    auto* rt = layout::Child(canvas->GetTransform(), "ErrorWidget");
    layout::Stretch(rt);
    auto* widget = rt->GetGameObject().AddComponent<ErrorWidget>();
    // The widget is what this scene exists to show, so it starts visible without waiting for a
    // Show call.
    widget->startVisible = true;
    // Created without text; the widget gets the label to write the message into. The box ends 120
    // below the centre and the quit button starts at 195, so a full box stays clear of it.
    ui::Text* label = layout::Label(rt->GetTransform(), "Content", {0, 80}, {1200, 400}, 56, K::kWhite);
    widget->contentLabel = label;
    engine::Ref<ErrorWidget> self(widget);
    layout::TranslatedButton(rt->GetTransform(), "QuitButton", {0.5f, 0.5f}, {0, -240}, {320, 90}, K::kDanger, "quit",
                             [self] {
                                 if (ErrorWidget* w = self.Get()) w->OnTriggerClick();
                             });
}

// Calling this again is harmless, since both helpers check for an existing entry first. A builder
// registered earlier under the same path or name therefore wins.
void FrontendTemplates::Register(engine::Engine& e) {
    auto add = [&e](const char* path, engine::Engine::TemplateBuilder b) {
        if (!e.HasTemplate(path)) e.RegisterTemplate(path, std::move(b));
    };
    MainMenuRoom::Register(e);
    // The lambda supplies size and keys, because a template builder takes only the root object.
    // The returned popup is not needed.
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
    // Scene builders are passed as plain function pointers, which suits static member functions
    // but rules out lambdas with captures.
    auto scene = [&e](const char* name, void (*build)(engine::Scene&)) {
        if (!e.HasScene(name)) e.RegisterScene(name, build);
    };
    scene(SceneTemplates::kMainMenuScene, BuildMainMenuScene);
    scene(SceneTemplates::kErrorScene, BuildErrorScene);
}
