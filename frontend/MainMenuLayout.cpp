/*
 * Builds the main menu's object tree in code: the screens, the header, the notice line, the
 * loading overlay and the lobby's friends panel. BuildMenu drives the menu part, creating each
 * screen under one root and registering it under the key used to switch to it. The builders create
 * the widgets, store them in the screen components' fields and attach the click actions. Creation
 * order matters, as later siblings are drawn over earlier ones, and several objects are found
 * again by name. Click actions that need a component hold an engine reference and check it.
 */
#include "frontend/MainMenuLayout.h"

#include "core/EventManager.h"
#include "core/assets/AssetManager.h"
#include "platform/render/Sprite.h"
#include "ui/Layout.h"
#include "ui/MenuParts.h"
#include "frontend/FrontendPrefabs.h"
#include "frontend/Header.h"
#include "frontend/HUDFriendEntryLobby.h"
#include "frontend/LobbyFriendsWidget.h"
#include "hud/HUDLobbyPlayersList.h"
#include "frontend/MainMenuWidget.h"
#include "frontend/MainScreen.h"
#include "frontend/HUDAvatarImage.h"
#include "frontend/HUDFriendCodeText.h"
#include "frontend/PatchNotesWidget.h"
#include "frontend/HUDHideAndSeekButton.h"
#include "hud/LoadingSpinnerWidget.h"
#include "frontend/MainMenuFishingButton.h"
#include "frontend/MainMenuReelmoorWidget.h"
#include "frontend/FriendsScreen.h"
#include "frontend/HUDFriendsGroups.h"
#include "frontend/HUDNotifications.h"
#include "frontend/HUDPartySlot.h"
#include "frontend/PartyScreen.h"
#include "frontend/ProfileScreen.h"
#include "frontend/SettingsMenuWidget.h"
#include "meta/DailyRewardsButton.h"
#include "meta/QuestMenuButton.h"
#include "online/HUDApplicationVersion.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/LayoutGroup.h"
#include "frontend/UIButtonGuestBlocker.h"
#include "platform/engine/Engine.h"
#include "ui/PopupEvents.h"
#include "ui/PopupRequests.h"

using engine::GameObject;
using engine::Transform;
using engine::Vector2;
namespace K = menuparts;

namespace {

// Only raises the event with the type set; the popup itself is opened by whoever listens for it.
void OpenPopup(PopupType type) {
    ShowPopupEvent e;
    e.popupType = type;
    RaiseEvent(e);
}

// A list row with the user's icon and name; returns the row, the icon and the name label.
struct RowHead {
    ui::RectTransform* row;
    ui::Image* icon;
    ui::Text* name;
};

// Behind a screen that covers the menu room.
constexpr engine::Color kScreenBackdrop{0.1f, 0.13f, 0.2f, 1.0f};

// An opaque fill under the screen's content: the menu room does not show through around it.
void Backdrop(Transform& content) {
    // Must be called before the screen's other content is added, since later siblings are drawn on
    // top and this fill is opaque.
    auto* backdrop = layout::Child(content, "Backdrop");
    layout::Stretch(backdrop);
    layout::Fill(backdrop, kScreenBackdrop);
}

// Builds the part that friend and request rows share. nameY leaves room for more text: friend rows
// pass 14 to fit a status line below the name, request rows pass 0 and keep the name centred.
RowHead FriendRow(Transform& parent, const char* name, float nameY) {
    auto* row = layout::Child(parent, name);
    row->SetSizeDelta({720, 80});
    // The fill is decoration, so it must not catch the pointer.
    layout::Fill(row, {1, 1, 1, 0.07f})->raycastTarget = false;
    row->GetGameObject().AddComponent<ui::CanvasGroup>();
    auto* icon = layout::Child(row->GetTransform(), "Icon");
    layout::Position(icon, {0, 0.5f}, {45, 0}, {60, 60});
    ui::Image* iconImage = K::AvatarPicture(icon);
    ui::Text* label = layout::Label(row->GetTransform(), "Username", {-120, nameY}, {340, 40}, 28, K::kWhite);
    label->alignment = ui::TextAnchor::MiddleLeft;
    return {row, iconImage, label};
}

}  // namespace

Header* MainMenuLayout::BuildHeader(Transform& parent, MainMenuWidget* menu) {
    auto* bar = layout::Child(parent, "Header");
    // Anchored to both top corners with a width delta of 0, the bar follows the parent's width.
    // The pivot at its top edge makes the height of 120 extend downward.
    bar->SetAnchors({0, 1}, {1, 1});
    bar->SetPivot({0.5f, 1});
    bar->SetSizeDelta({0, 120});
    bar->SetAnchoredPosition({0, 0});
    layout::Fill(bar, K::kBar);
    auto* header = bar->GetGameObject().AddComponent<Header>();
    // Set here so that Header::Menu finds its reference filled and does not have to search for the
    // widget.
    header->mainMenuWidget = menu;
    engine::Ref<Header> self(header);
    Transform& t = bar->GetTransform();

    // The caption is empty because BuildIdentity puts the avatar and the friend code inside the
    // button.
    ui::Button* profile =
        layout::TranslatedButton(t, "ProfileButton", {0, 0.5f}, {190, 0}, {320, 90}, K::kNeutral, "", [self] {
            if (Header* h = self.Get()) h->OnTriggerProfile();
        });
    BuildIdentity(profile->GetTransform(), {0, 0}, 30);
    header->profile =
        layout::Animated(layout::Rect(profile->GetGameObject()), UIComponent::AnimationType::PopInOut, 0.2f);
    // Same anchor, offset and size as the profile button: Header::OnScreenUpdated shows one of the
    // two and hides the other.
    ui::Button* back = layout::TranslatedButton(t, "BackButton", {0, 0.5f}, {190, 0}, {320, 90}, K::kNeutral, "back",
                                                [menu = engine::Ref<MainMenuWidget>(menu)] {
                                                    if (MainMenuWidget* m = menu.Get())
                                                        m->ChangeScreen(MainMenuWidget::kMainScreen);
                                                });
    header->back = layout::Animated(layout::Rect(back->GetGameObject()), UIComponent::AnimationType::PopInOut, 0.2f);
    // The menu starts on the home screen, where the profile button has this place.
    back->GetGameObject().SetActive(false);

    // Each currency's packaged picture, or a fill of its colour when there is none.
    auto currency = [&](const char* name, float x, engine::Color c, const char* picture) {
        auto* icon = layout::Child(t, std::string(name) + "Icon");
        // Icon and label are placed around x. Gold with x = -220 has its icon at -310 and its
        // label at -200; gems with x = 140 have them at 50 and 160.
        layout::Position(icon, {0.5f, 0.5f}, {x - 90, 0}, {54, 54});
        ui::Image* image = layout::Fill(icon, c);
        image->raycastTarget = false;
        if (AssetManager* assets = Singleton<AssetManager>::HasInstance() ? AssetManager::Instance() : nullptr)
            if (auto sprite = assets->GetAsset<render::Sprite>(picture)) {
                image->sprite = std::move(sprite);
                // The image colour tints the sprite, so it goes back to white once a real picture
                // replaces the coloured fill.
                image->color = K::kWhite;
                image->preserveAspect = true;
            }
        ui::Text* label = layout::Label(t, std::string(name) + "Label", {x + 20, 0}, {160, 60}, 36, K::kWhite, "0");
        label->alignment = ui::TextAnchor::MiddleLeft;
        return label;
    };
    // Both labels start at "0" and are rewritten by Header::OnUpdate when the user data changes.
    header->goldLabel = currency("Gold", -220, {1.0f, 0.78f, 0.2f, 1}, "Textures/RewardIcons/coins");
    header->gemsLabel = currency("Gems", 140, {0.4f, 0.85f, 1.0f, 1}, "Textures/RewardIcons/gems");

    // Daily rewards open from the header, with the badge of a due reward; a guest, who has none,
    // is asked to log in instead.
    // A smaller caption than the other buttons': the longer translations take two lines beside
    // the badge.
    ui::Button* daily = layout::TranslatedButton(t, "DailyRewardsHeaderButton", {1, 0.5f}, {-570, 0}, {240, 80},
                                                 K::kNeutral, "daily_rewards", {}, 24);
    // The button was created without an action of its own. Opening the screen is registered with
    // the blocker instead, so a guest's click does not get there.
    daily->GetGameObject().AddComponent<UIButtonGuestBlocker>()->AddClickLoggedListener(
        [] { ChangeMainMenuScreen("DailyRewardsScreen"); });
    // Its caption, which takes the button's width in some translations, ends left of the badge.
    if (Transform* caption = daily->GetTransform().Find("Label"))
        if (auto* rt = caption->GetGameObject().GetComponent<ui::RectTransform>()) {
            // The caption loses 36 in width and moves left by half of that, 18. With a centred
            // pivot its left edge stays where it was and its right edge moves in by the full 36.
            constexpr float kBadgeInset = 36;
            rt->SetSizeDelta(rt->SizeDelta() - Vector2{kBadgeInset, 0});
            rt->SetAnchoredPosition(rt->AnchoredPosition() - Vector2{kBadgeInset / 2, 0});
        }
    // Renamed from the common "Notifications", which gives this badge a name of its own in the
    // tree. It is in place before DailyRewardsButton is added.
    BuildBadge(daily->GetTransform())->GetGameObject().SetName("DailyRewardsNotifications");
    daily->GetGameObject().AddComponent<DailyRewardsButton>();
    layout::TranslatedButton(t, "SettingsButton", {1, 0.5f}, {-305, 0}, {250, 80}, K::kNeutral, "settings", [self] {
        if (Header* h = self.Get()) h->OnTriggerSettings();
    });
    layout::TranslatedButton(t, "QuitButton", {1, 0.5f}, {-95, 0}, {150, 80}, K::kDanger, "quit", [self] {
        if (Header* h = self.Get()) h->OnTriggerQuit();
    });
    return header;
}

MainScreen* MainMenuLayout::BuildMainScreen(Transform& parent) {
    // This name is the start of the path by which BuildMenu looks up the friends button, so a
    // rename here must be made there too.
    GameObject* root = GameObject::Create("MainScreen", &parent);
    auto* screen = root->AddComponent<MainScreen>();
    // Of the screens built in this code this is the one marked to start visible, as the menu opens
    // on it.
    screen->startVisible = true;
    Transform& c = K::Screen(*root, *screen);

    // The name is copied into a string owned by the action, so the action does not depend on the
    // pointer passed in.
    auto change = [](const char* name) { return [name = std::string(name)] { ChangeMainMenuScreen(name); }; };
    const Vector2 left{0, 1};
    float y = -90;
    // Adds a button to the left column and moves y down for the next, so the order of the calls is
    // the order on screen. Heights of 84 with steps of 104 leave gaps of 20: the first three sit
    // at -90, -194 and -298.
    auto side = [&](const char* name, const char* key, std::function<void()> action) {
        ui::Button* b =
            layout::TranslatedButton(c, name, left, {190, y}, {320, 84}, K::kNeutral, key, std::move(action));
        y -= 104;
        return b;
    };
    side("PartyButton", "party", change(MainMenuWidget::kPartyScreen));
    side("FriendsButton", "friends", change("FriendsScreen"));
    screen->shopButton = side("ShopButton", "shop", change("ShopScreen"));
    // Hidden at first but still counted in the column: y has moved on, so cosmetics stays at -402
    // whether the shop button shows or not. The screen keeps the pointer to switch it.
    screen->shopButton->GetGameObject().SetActive(false);
    side("CosmeticsButton", "cosmetics", change("CosmeticRoom"));
    // Created with an empty action; the click is left to the blocker and QuestMenuButton added to
    // the same object below.
    ui::Button* quests = side("QuestsButton", "quests", {});
    quests->GetGameObject().AddComponent<UIButtonGuestBlocker>();
    // Built and renamed before QuestMenuButton is added, in the same order as for the daily
    // rewards button in the header.
    BuildBadge(quests->GetTransform())->GetGameObject().SetName("QuestsNotifications");
    quests->GetGameObject().AddComponent<QuestMenuButton>();
    screen->dailyRewardsButton = side("DailyRewardsButton", "daily_rewards", change("DailyRewardsScreen"));
    side("HowToPlayButton", "how_to_play", [] { OpenPopup(PopupType::HowToPlay); });

    // Play does not start a match directly; it opens the popup with the matchmaking options.
    layout::TranslatedButton(
        c, "PlayButton", {1, 0}, {-250, 110}, {400, 140}, K::kAction, "play",
        [] { OpenPopup(PopupType::MatchmakingOptions); }, 48);
    ui::Button* fishing =
        layout::TranslatedButton(c, "FishingButton", {1, 0}, {-250, 280}, {400, 90}, {0.2f, 0.55f, 0.7f, 1}, "fishing");
    fishing->GetGameObject().AddComponent<ui::CanvasGroup>();
    // Goes on the button's own object, because its OnInit fetches the ui::Button from there and
    // attaches the click. It also decides whether the button shows, so no action is given above.
    fishing->GetGameObject().AddComponent<MainMenuFishingButton>();
    ui::Button* hideAndSeek = layout::TranslatedButton(c, "HideAndSeekButton", {1, 0}, {-250, 390}, {400, 90},
                                                       {0.55f, 0.3f, 0.65f, 1}, "hide_and_seek");
    // Moves the caption up by 14 to make room for the timer line at -24. The lookup relies on
    // TranslatedButton naming its caption "Label".
    hideAndSeek->GetTransform().Find("Label")->GetComponent<ui::RectTransform>()->SetAnchoredPosition({0, 14});
    layout::Label(hideAndSeek->GetTransform(), "TimerLabel", {0, -24}, {380, 36}, 24, {1, 0.9f, 0.6f, 1});
    hideAndSeek->GetGameObject().AddComponent<ui::CanvasGroup>();
    hideAndSeek->GetGameObject().AddComponent<HUDHideAndSeekButton>();
    BuildPatchNotes(c);
    return screen;
}

UIWidget* MainMenuLayout::BuildPatchNotes(Transform& parent) {
    auto* rt = layout::Child(parent, "PatchNotes");
    layout::Position(rt, {1, 1}, {-300, -250}, {520, 420});
    auto* widget = rt->GetGameObject().AddComponent<PatchNotesWidget>();
    auto* panel = layout::Child(rt->GetTransform(), "Content");
    layout::Stretch(panel);
    layout::Fill(panel, {0.05f, 0.08f, 0.14f, 0.85f});
    // The animation is on the inner panel, so the widget's own object can stay in place while its
    // content fades.
    widget->content = layout::Animated(panel, UIComponent::AnimationType::FadeInOut);
    Transform& p = panel->GetTransform();
    widget->titleEntry = layout::Label(p, "Title", {0, 170}, {480, 56}, 32, {1.0f, 0.85f, 0.4f, 1});
    auto* list = layout::Child(p, "Items");
    layout::Position(list, {0.5f, 0.5f}, {0, -30}, {480, 330});
    widget->patchNoteItemContainer = &list->GetTransform();
    // Row template for the widget: each call adds one entry under the given parent and returns its
    // component with both labels set.
    widget->patchNoteItemPrefab = [](Transform& parentOfEntry) -> PatchNotePopoupItem* {
        // Read before the new entry is added, so the first one gets index 0. Offsets run -55,
        // -170, -285; steps of 115 with a height of 105 leave gaps of 10.
        const int index = static_cast<int>(parentOfEntry.ChildCount());
        auto* entry = layout::Child(parentOfEntry, "PatchNoteItem");
        layout::Position(entry, {0.5f, 1}, {0, -55.0f - 115.0f * static_cast<float>(index)}, {480, 105});
        layout::Fill(entry, {1, 1, 1, 0.08f})->raycastTarget = false;
        auto* item = entry->GetGameObject().AddComponent<PatchNotePopoupItem>();
        item->titleEntry = layout::Label(entry->GetTransform(), "Title", {0, 28}, {460, 40}, 28, K::kWhite);
        item->descriptionEntry =
            layout::Label(entry->GetTransform(), "Description", {0, -18}, {460, 56}, 22, {0.85f, 0.85f, 0.9f, 1});
        return item;
    };
    return widget;
}

// Shared by the header's profile button and the profile card. The position moves picture and code
// together: {0, 0} puts them at x -110 and 40, while {-60, 320} puts them at -170 and -20, both at
// height 320.
void MainMenuLayout::BuildIdentity(Transform& parent, Vector2 position, int fontSize) {
    auto* avatar = layout::Child(parent, "AvatarImage");
    layout::Position(avatar, {0.5f, 0.5f}, position + Vector2{-110, 0}, {64, 64});
    K::AvatarPicture(avatar);
    // No user data is passed in; this component and HUDFriendCodeText below are attached to supply
    // the picture and the text.
    avatar->GetGameObject().AddComponent<HUDAvatarImage>();
    ui::Text* code = layout::Label(parent, "FriendCode", position + Vector2{40, 0}, {220, 64}, fontSize, K::kWhite);
    code->alignment = ui::TextAnchor::MiddleLeft;
    code->GetGameObject().AddComponent<HUDFriendCodeText>();
}

UIWidget* MainMenuLayout::BuildProfileScreen(Transform& parent) {
    GameObject* root = GameObject::Create("ProfileScreen", &parent);
    auto* screen = root->AddComponent<ProfileScreen>();
    Transform& c = K::Screen(*root, *screen);
    Backdrop(c);
    auto* card = layout::Child(c, "Card");
    layout::Position(card, {0.5f, 0.5f}, {0, 0}, {900, 760});
    layout::Fill(card, K::kCard);
    Transform& p = card->GetTransform();
    BuildIdentity(p, {-60, 320}, 40);
    layout::TranslatedButton(p, "AvatarButton", {0.5f, 0.5f}, {-200, 220}, {360, 70}, K::kNeutral, "choose_avatar",
                             [] { OpenPopup(PopupType::ProfileAvatarChooser); });
    layout::TranslatedButton(p, "NameButton", {0.5f, 0.5f}, {200, 220}, {360, 70}, K::kNeutral, "choose_name",
                             [] { OpenPopup(PopupType::FriendCodeChooser); });
    // No field of the screen is set to this container, so its name may be what finds it; keep it
    // unchanged unless every lookup is changed too.
    auto* stats = layout::Child(p, "StatsContiner");
    layout::Position(stats, {0.5f, 0.5f}, {0, -40}, {800, 400});
    // Stacks the rows 8 apart. With height control and expansion off, each row keeps the height it
    // was given instead of being stretched to fill the container.
    auto* layout = stats->GetGameObject().AddComponent<ui::VerticalLayoutGroup>();
    layout->spacing = 8;
    layout->childForceExpandHeight = false;
    layout->childControlHeight = false;
    engine::Ref<ProfileScreen> self(screen);
    // Despite the local variable of the same name, layout:: still means the namespace here,
    // because lookup before :: ignores variables.
    layout::TranslatedButton(p, "LogoutButton", {0.5f, 0}, {0, 60}, {300, 70}, K::kDanger, "logout", [self] {
        if (ProfileScreen* s = self.Get()) s->OnTriggerLogout();
    });
    return screen;
}

UIWidget* MainMenuLayout::BuildSettingsScreen(Transform& parent) {
    GameObject* root = GameObject::Create("SettingsScreen", &parent);
    auto* screen = root->AddComponent<SettingsMenuWidget>();
    Transform& c = K::Screen(*root, *screen);
    Backdrop(c);
    auto* card = layout::Child(c, "Card");
    layout::Position(card, {0.5f, 0.5f}, {0, 0}, {1300, 820});
    layout::Fill(card, K::kCard);
    Transform& p = card->GetTransform();
    layout::TranslatedLabel(p, "Title", {0, 360}, {800, 70}, 44, K::kWhite, "settings");

    auto* display = layout::Child(p, "DisplayGroup");
    // Stretched over the card, the group has the same centre, so offsets inside it read like those
    // of controls placed on the card directly.
    layout::Stretch(display);
    screen->fullscreenDropdown = K::Dropdown(display->GetTransform(), "FullscreenDropdown", {-330, 0}, "fullscreen");
    screen->resolutionDropdown = K::Dropdown(display->GetTransform(), "ResolutionDropdown", {-330, -110}, "resolution");
    // Dropdowns open downward: the lowest ones come first so the open list is drawn over the rest.
    screen->languageDropdown = K::Dropdown(p, "LanguageDropdown", {-330, -200}, "matchmaking_language");
    // The four dropdowns on the card are created from the bottom up, 140 apart: -200, -60, 80 and
    // 220. A new one has to be inserted by its height, or its neighbour is drawn over its open
    // list.
    screen->regionDropdown = K::Dropdown(p, "RegionDropdown", {-330, -60}, "region");
    screen->qualityDropdown = K::Dropdown(p, "QualityDropdown", {-330, 80}, "quality");
    screen->translationDropdown = K::Dropdown(p, "TranslationDropdown", {-330, 220}, "language");

    screen->musicToggle = K::Toggle(p, "MusicToggle", {330, 240}, "music");
    screen->effectToggle = K::Toggle(p, "EffectToggle", {330, 170}, "sound_effects");
    screen->fpsToogle = K::Toggle(p, "FpsToggle", {330, 100}, "show_fps");
    // The last two toggles sit in a group of their own but continue the column's steps of 70, from
    // 100 to 30 and -40, because the group is stretched over the card.
    auto* group = layout::Child(p, "ToggleGroup");
    layout::Stretch(group);
    screen->hapticFeedbackToggle = K::Toggle(group->GetTransform(), "HapticToggle", {330, 30}, "haptic_feedback");
    screen->clicktToMoveToggle = K::Toggle(group->GetTransform(), "ClickToMoveToggle", {330, -40}, "click_to_move");
    // Gets no action here; the button is handed to the screen through its field.
    screen->hangoutButton =
        layout::TranslatedButton(p, "HangoutButton", {0.5f, 0.5f}, {330, -170}, {420, 80}, K::kAction, "hangout");
    // Leaves the settings for the home screen; it does not quit the game.
    screen->exitButton = layout::TranslatedButton(p, "ExitButton", {0.5f, 0.5f}, {330, -280}, {420, 80}, K::kDanger,
                                                  "back", [] { ChangeMainMenuScreen(MainMenuWidget::kMainScreen); });
    screen->applicationVersion = HUDApplicationVersion::On(*K::VersionLine(p));
    return screen;
}

// Adds a counter badge in the parent's top right corner. The component sits on the holder while
// the visible box is a child, so hiding the box leaves the component's own object active. Callers
// may rename the holder.
HUDNotifications* MainMenuLayout::BuildBadge(Transform& parent) {
    auto* holder = layout::Child(parent, "Notifications");
    layout::Stretch(holder);
    auto* badge = holder->GetGameObject().AddComponent<HUDNotifications>();
    auto* box = layout::Child(holder->GetTransform(), "Container");
    layout::Position(box, {1, 1}, {-6, -6}, {52, 40});
    // The box lies over a button in several places, and this lets clicks on it through to what is
    // below.
    layout::Fill(box, {0.9f, 0.2f, 0.2f, 1})->raycastTarget = false;
    badge->container = &box->GetGameObject();
    badge->notificationsNumber = layout::Label(box->GetTransform(), "Number", {0, 0}, {52, 40}, 24, K::kWhite);
    // Hidden at the start, so no badge without a number shows before there is something to count.
    box->GetGameObject().SetActive(false);
    return badge;
}

UIWidget* MainMenuLayout::BuildPartyScreen(Transform& parent) {
    GameObject* root = GameObject::Create("PartyScreen", &parent);
    auto* screen = root->AddComponent<PartyScreen>();
    Transform& c = K::Screen(*root, *screen);
    Backdrop(c);
    layout::TranslatedLabel(c, "Title", {0, 360}, {800, 70}, 44, K::kWhite, "party");
    auto* slots = layout::Child(c, "PartySlots");
    layout::Position(slots, {0.5f, 0.5f}, {0, 40}, {1400, 420});
    // The screen gets the parent of the slots, not a list of them, so other children should not be
    // added to this container lightly.
    screen->partySlotsContainer = &slots->GetTransform();
    for (int i = 0; i < 4; ++i) {
        auto* rt = layout::Child(slots->GetTransform(), "Slot" + std::to_string(i));
        // Four slots centred on the screen at x -525, -175, 175 and 525. Steps of 350 with a width
        // of 320 leave gaps of 30; another slot count needs a new starting offset.
        layout::Position(rt, {0.5f, 0.5f}, {-525.0f + 350.0f * static_cast<float>(i), 0}, {320, 400});
        ui::Image* back = layout::Fill(rt, {0.2f, 0.24f, 0.32f, 1});
        auto* button = rt->GetGameObject().AddComponent<ui::Button>();
        // The whole slot is clickable, and the button uses the slot's background as its graphic.
        button->targetGraphic = back;
        auto* slot = rt->GetGameObject().AddComponent<HUDPartySlot>();
        slot->background = back;
        auto* invite = layout::Child(rt->GetTransform(), "InviteGroup");
        layout::Stretch(invite);
        // The invite group and the player group both cover the full slot. Each has its own canvas
        // group, so the slot can fade between the plus sign and the member.
        slot->inviteGroup = invite->GetGameObject().AddComponent<ui::CanvasGroup>();
        layout::Label(invite->GetTransform(), "Plus", {0, 40}, {200, 160}, 120, {1, 1, 1, 0.5f}, "+");
        auto* member = layout::Child(rt->GetTransform(), "PlayerGroup");
        layout::Stretch(member);
        slot->PlayerGroup = member->GetGameObject().AddComponent<ui::CanvasGroup>();
        auto* avatar = layout::Child(member->GetTransform(), "Avatar");
        layout::Position(avatar, {0.5f, 0.5f}, {0, 50}, {180, 180});
        slot->playerAvatar = K::AvatarPicture(avatar);
        // Attached to the slot and not to PlayerGroup, so the name is not affected by that group's
        // alpha.
        slot->username = layout::Label(rt->GetTransform(), "Username", {0, -130}, {300, 56}, 30, K::kWhite);
        // Created last in the slot, which draws the outdated mark over the avatar and the groups.
        auto* outdated = layout::Child(rt->GetTransform(), "Outdated");
        layout::Position(outdated, {0.5f, 1}, {0, -30}, {280, 44});
        layout::Fill(outdated, K::kDanger)->raycastTarget = false;
        layout::TranslatedLabel(outdated->GetTransform(), "Label", {0, 0}, {270, 40}, 22, K::kWhite, "outdated_client");
        slot->outdatedObject = &outdated->GetGameObject();
    }
    ui::Text* together =
        layout::TranslatedLabel(c, "InPartyPlay", {0, -230}, {1000, 50}, 30, {0.8f, 0.9f, 1, 1}, "in_party_play");
    screen->inPartyPlayText = together;
    // The label sits in a holder object, and the screen receives the holder, so one switch hides
    // the whole message. It starts hidden.
    auto* mismatch = layout::Child(c, "VersionMismatch");
    layout::Position(mismatch, {0.5f, 0.5f}, {0, -290}, {1000, 50});
    layout::TranslatedLabel(mismatch->GetTransform(), "Label", {0, 0}, {1000, 50}, 28, {1, 0.5f, 0.4f, 1},
                            "party_version_mismatch");
    mismatch->GetGameObject().SetActive(false);
    screen->mismatchSessionVersionMessage = &mismatch->GetGameObject();
    engine::Ref<PartyScreen> self(screen);
    layout::TranslatedButton(c, "LeaveButton", {0.5f, 0}, {0, 90}, {320, 80}, K::kDanger, "leave_party", [self] {
        if (PartyScreen* s = self.Get()) s->OnTriggerLeave();
    });
    return screen;
}

// The friends and requests columns of a friends panel; the lobby's friend rows invite into the
// lobby instead of into a party.
static void BuildFriendsColumns(FriendsScreen* screen, Transform& c, bool lobby) {
    // Builds one card with a title, a stacked list and a hidden line for the empty case. It
    // returns both the card and the list, because the group component goes on the card while the
    // rows go into the list.
    auto column = [&](const char* name, float x, const char* key) {
        auto* col = layout::Child(c, name);
        // Clear of the button row under the columns.
        layout::Position(col, {0.5f, 0.5f}, {x, 0}, {760, 760});
        layout::Fill(col, K::kCard);
        layout::TranslatedLabel(col->GetTransform(), "Title", {0, 340}, {700, 60}, 38, K::kWhite, key);
        auto* list = layout::Child(col->GetTransform(), "Entries");
        layout::Position(list, {0.5f, 0.5f}, {0, -30}, {720, 660});
        auto* layout = list->GetGameObject().AddComponent<ui::VerticalLayoutGroup>();
        layout->spacing = 8;
        layout->childForceExpandHeight = false;
        layout->childControlHeight = false;
        auto* none = layout::Child(col->GetTransform(), "NoInformation");
        layout::Position(none, {0.5f, 0.5f}, {0, 0}, {700, 60});
        // The text is chosen by the column's name: "Friends" gives no_friends, anything else
        // no_requests. Renaming the friends column would therefore change its message. The string
        // conversion makes this compare characters and not pointers.
        layout::TranslatedLabel(none->GetTransform(), "Label", {0, 0}, {700, 60}, 28, {0.7f, 0.7f, 0.75f, 1},
                                std::string(name) == "Friends" ? "no_friends" : "no_requests");
        none->GetGameObject().SetActive(false);
        return std::pair{col, list};
    };
    // The columns are centred at -400 and 400; with a width of 760 each, 40 stays free between
    // them.
    auto [friendsCol, friendsList] = column("Friends", -400, "friends_list");
    auto* friends = friendsCol->GetGameObject().AddComponent<HUDFriendsGroup>();
    friends->entriesParent = &friendsList->GetTransform();
    // Depends on column() having created a child of exactly this name, since the result is used
    // without a check.
    friends->noInformation = &friendsCol->GetTransform().Find("NoInformation")->GetGameObject();
    // Row template of the group, called after this function has returned; that is why lobby is
    // captured by value.
    friends->entry = [lobby](Transform& p) -> HUDFriendEntry* {
        auto [row, iconImage, name] = FriendRow(p, "FriendEntry", 14);
        ui::Text* status = layout::Label(row->GetTransform(), "Status", {-120, -20}, {340, 32}, 22, K::kWhite);
        status->alignment = ui::TextAnchor::MiddleLeft;
        // The name differs between lobby and menu, and the button has no action here: the entry
        // component looks it up by name, so the name must match the entry class chosen below.
        layout::TranslatedButton(row->GetTransform(), lobby ? "InviteButton" : "InviteToPartyButton", {1, 0.5f},
                                 {-235, 0}, {180, 56}, K::kAction, "invite", {}, 22);
        ui::Button* remove = layout::TranslatedButton(row->GetTransform(), "RemoveButton", {1, 0.5f}, {-75, 0},
                                                      {130, 56}, K::kDanger, "remove", {}, 22);
        // Added last: it finds its buttons among the children when it starts.
        HUDFriendEntry* e = lobby ? row->GetGameObject().AddComponent<HUDFriendEntryLobby>()
                                  : row->GetGameObject().AddComponent<HUDFriendEntry>();
        e->userIcon = iconImage;
        e->usernameText = name;
        e->statusText = status;
        engine::Ref<HUDFriendEntry> self(e);
        // Attached only now because the action needs a reference to the entry, which did not exist
        // when the button was made.
        remove->onClick.AddListener([self] {
            if (HUDFriendEntry* r = self.Get()) r->OnTriggerRemoveFriend();
        });
        return e;
    };
    auto [requestsCol, requestsList] = column("Requests", 400, "friend_requests");
    auto* requests = requestsCol->GetGameObject().AddComponent<HUDFriendsRequestsGroup>();
    requests->entriesParent = &requestsList->GetTransform();
    requests->noInformation = &requestsCol->GetTransform().Find("NoInformation")->GetGameObject();
    requests->entry = [](Transform& p) -> HUDFriendRequestEntry* {
        auto [row, iconImage, name] = FriendRow(p, "RequestEntry", 0);
        // Like the invite button, accept and reject carry no action here, and the entry component
        // is again added after them.
        layout::TranslatedButton(row->GetTransform(), "AcceptBtn", {1, 0.5f}, {-215, 0}, {150, 56}, K::kAction,
                                 "accept", {}, 22);
        layout::TranslatedButton(row->GetTransform(), "RejectBtn", {1, 0.5f}, {-70, 0}, {130, 56}, K::kDanger, "reject",
                                 {}, 22);
        auto* e = row->GetGameObject().AddComponent<HUDFriendRequestEntry>();
        e->userIcon = iconImage;
        e->usernameText = name;
        return e;
    };
    screen->playerGroups = {friends, requests};
    // Kept as a list because one screen can drive several badges: BuildMenu adds a second one, on
    // the home screen's friends button.
    screen->requestsNotifications.emplace_back(MainMenuLayout::BuildBadge(requestsCol->GetTransform()));
    // Covers both columns for a user who is not logged in. It has to be created after them to be
    // drawn on top, and the screen gets the object to switch it.
    auto* guest = layout::Child(c, "NotLoggedIn");
    layout::Stretch(guest);
    layout::Fill(guest, {0.05f, 0.08f, 0.14f, 0.95f});
    layout::TranslatedLabel(guest->GetTransform(), "Label", {0, 60}, {900, 60}, 34, K::kWhite, "not_logged_in_friends");
    layout::TranslatedButton(guest->GetTransform(), "LoginButton", {0.5f, 0.5f}, {0, -40}, {320, 76}, K::kAction,
                             "login", [] { OpenPopup(PopupType::Login); });
    screen->notLoggedIn = &guest->GetGameObject();
}

UIWidget* MainMenuLayout::BuildFriendsScreen(Transform& parent) {
    GameObject* root = GameObject::Create("FriendsScreen", &parent);
    auto* screen = root->AddComponent<FriendsScreen>();
    Transform& c = K::Screen(*root, *screen);
    Backdrop(c);
    BuildFriendsColumns(screen, c, false);
    // Clear of the frame-rate read-out along the bottom edge.
    ui::Button* add = layout::TranslatedButton(c, "AddFriendButton", {0.5f, 0}, {0, 88}, {320, 70}, K::kAction,
                                               "add_friend", [] { OpenPopup(PopupType::AddFriend); });
    // The button is outside the columns and is created after the guest cover, so the cover does
    // not hide it; the screen holds it in a field of its own.
    screen->addFriendButton = &add->GetGameObject();
    return screen;
}

UIWidget* MainMenuLayout::BuildLobbyFriends(Transform& parent, HUDLobbyPlayersList* playersList) {
    GameObject* root = GameObject::Create("LobbyFriendsWidget", &parent);
    auto* panel = root->AddComponent<LobbyFriendsWidget>();
    // LobbyFriendsWidget::OnInit initialises the player list through this reference and skips that
    // step when it is null.
    panel->playersList = playersList;
    Transform& c = K::Screen(*root, *panel);
    // Over the lobby: its own backdrop hides the lobby's panels.
    auto* backdrop = layout::Child(c, "Backdrop");
    layout::Stretch(backdrop);
    layout::Fill(backdrop, {0.03f, 0.04f, 0.08f, 0.96f});
    // The lobby variant gives the rows HUDFriendEntryLobby and the "InviteButton" name; the
    // columns are otherwise the same as in the menu.
    BuildFriendsColumns(panel, c, true);
    engine::Ref<LobbyFriendsWidget> self(panel);
    // This panel is not one of the menu's registered screens, so it closes by hiding itself and
    // not by a screen change.
    layout::TranslatedButton(c, "CloseButton", {0.5f, 0}, {0, 50}, {320, 70}, K::kNeutral, "back", [self] {
        if (LobbyFriendsWidget* w = self.Get()) w->Hide(false);
    });
    return panel;
}

MainMenuWidget* MainMenuLayout::BuildMenu(Transform& canvas) {
    auto* rt = layout::Child(canvas, "MainMenu");
    layout::Stretch(rt);
    auto* menu = rt->GetGameObject().AddComponent<MainMenuWidget>();
    menu->startVisible = true;
    Transform& t = rt->GetTransform();
    // The screens share one root created before the header and the overlay, so whichever screen
    // shows is drawn below both.
    auto* screensRoot = layout::Child(t, "Screens");
    layout::Stretch(screensRoot);
    Transform& screens = screensRoot->GetTransform();
    menu->screens.Add(MainMenuWidget::kMainScreen, BuildMainScreen(screens));
    menu->screens.Add(MainMenuWidget::kProfileScreen, BuildProfileScreen(screens));
    menu->screens.Add(MainMenuWidget::kSettingsScreen, BuildSettingsScreen(screens));
    menu->screens.Add(MainMenuWidget::kPartyScreen, BuildPartyScreen(screens));
    // The cast is valid because BuildFriendsScreen returns the FriendsScreen it has just created;
    // the exact type is needed for the badge list below.
    auto* friendsScreen = static_cast<FriendsScreen*>(BuildFriendsScreen(screens));
    menu->screens.Add("FriendsScreen", friendsScreen);
    // Works only after BuildMainScreen has run, as it walks that screen's objects by name. If the
    // path finds nothing, the button merely goes without a badge.
    if (Transform* home = screens.Find("MainScreen/Content/FriendsButton"))
        friendsScreen->requestsNotifications.emplace_back(BuildBadge(*home));
    engine::Engine& e = engine::Engine::Current();
    // These three screens come from templates. One is registered only if its template exists, can
    // be instantiated and has a UIWidget on its root; otherwise the menu is built without it and
    // the others are still tried.
    for (auto [key, path] : {std::pair{"ShopScreen", FrontendPrefabs::kShopScreen},
                             std::pair{"CosmeticRoom", FrontendPrefabs::kCosmeticRoom},
                             std::pair{"DailyRewardsScreen", FrontendPrefabs::kDailyRewardsScreen}}) {
        if (!e.HasTemplate(path)) continue;
        if (GameObject* g = e.Instantiate(path, &screensRoot->GetTransform()))
            if (auto* w = g->GetComponent<UIWidget>()) menu->screens.Add(key, w);
    }
    // Built after the screens so that the bar is drawn over them, and given the menu for its
    // screen changes.
    menu->header = BuildHeader(t, menu);

    auto* reelmoor = layout::Child(t, "ReelmoorNotice");
    layout::Position(reelmoor, {0.5f, 0}, {0, 40}, {600, 50});
    reelmoor->GetGameObject().AddComponent<MainMenuReelmoorWidget>();

    // Created last, so the loading overlay covers the screens, the header and the notice.
    auto* overlay = layout::Child(t, "LoadingSpinner");
    layout::Stretch(overlay);
    auto* spinner = overlay->GetGameObject().AddComponent<LoadingSpinnerWidget>();
    auto* dim = layout::Child(overlay->GetTransform(), "Background");
    layout::Stretch(dim);
    layout::Fill(dim, {0, 0, 0, 0.75f});
    // The dimmed background and the content are animated as separate parts, each with its own
    // fade.
    spinner->background = layout::Animated(dim, UIComponent::AnimationType::FadeInOut);
    auto* box = layout::Child(overlay->GetTransform(), "Content");
    layout::Stretch(box);
    spinner->content = layout::Animated(box, UIComponent::AnimationType::FadeInOut);
    spinner->messageLabel = layout::Label(box->GetTransform(), "Message", {0, 40}, {1000, 80}, 48, K::kWhite);
    engine::Ref<LoadingSpinnerWidget> spin(spinner);
    ui::Button* cancel = layout::TranslatedButton(box->GetTransform(), "CancelButton", {0.5f, 0.5f}, {0, -90},
                                                  {280, 76}, K::kDanger, "cancel_matchmaking", [spin] {
                                                      if (LoadingSpinnerWidget* w = spin.Get())
                                                          w->OnTriggerCancelMatchmaking();
                                                  });
    // The screen object of the button is handed over, so the overlay can switch the button off
    // with its caption.
    spinner->cancelMatchmakingButton = &cancel->GetGameObject();
    return menu;
}
