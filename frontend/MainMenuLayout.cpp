#include "frontend/MainMenuLayout.h"

#include "core/EventManager.h"
#include "frontend/FrontendTemplateKit.h"
#include "frontend/FrontendTemplates.h"
#include "frontend/Header.h"
#include "frontend/MainMenuWidget.h"
#include "frontend/MainScreen.h"
#include "frontend/HUDAvatarImage.h"
#include "frontend/HUDFriendCodeText.h"
#include "frontend/PatchNotesWidget.h"
#include "frontend/HUDHideAndSeekButton.h"
#include "frontend/LoadingSpinnerWidget.h"
#include "frontend/MainMenuFishingButton.h"
#include "frontend/MainMenuReelmoorWidget.h"
#include "frontend/ProfileScreen.h"
#include "frontend/SettingsMenuWidget.h"
#include "ui/utilities/HUDApplicationVersion.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/LayoutGroup.h"
#include "frontend/UIButtonGuestBlocker.h"
#include "platform/engine/Engine.h"
#include "ui/PopupEvents.h"
#include "ui/PopupRequests.h"

using engine::GameObject;
using engine::Transform;
using engine::Vector2;
using K = FrontendTemplateKit;

namespace {

void OpenPopup(PopupType type) {
    ShowPopupEvent e;
    e.popupType = type;
    RaiseEvent(e);
}

}  // namespace

Header* MainMenuLayout::BuildHeader(Transform& parent, MainMenuWidget* menu) {
    auto* bar = K::Child(parent, "Header");
    bar->SetAnchors({0, 1}, {1, 1});
    bar->SetPivot({0.5f, 1});
    bar->SetSizeDelta({0, 120});
    bar->SetAnchoredPosition({0, 0});
    K::Fill(bar, K::kBar);
    auto* header = bar->GetGameObject().AddComponent<Header>();
    header->mainMenuWidget = menu;
    engine::Ref<Header> self(header);
    Transform& t = bar->GetTransform();

    ui::Button* profile = K::Button(t, "ProfileButton", {0, 0.5f}, {190, 0}, {320, 90}, K::kNeutral, "",
                                    [self] { if (Header* h = self.Get()) h->OnTriggerProfile(); });
    BuildIdentity(profile->GetTransform(), {0, 0}, 30);
    header->profile = K::Element(K::Rect(profile->GetGameObject()), UIComponent::AnimationType::PopInOut, 0.2f);
    ui::Button* back = K::Button(t, "BackButton", {0, 0.5f}, {190, 0}, {320, 90}, K::kNeutral, "back",
                                 [menu = engine::Ref<MainMenuWidget>(menu)] {
                                     if (MainMenuWidget* m = menu.Get()) m->ChangeScreen(MainMenuWidget::kMainScreen);
                                 });
    header->back = K::Element(K::Rect(back->GetGameObject()), UIComponent::AnimationType::PopInOut, 0.2f);
    back->GetGameObject().SetActive(false);

    auto currency = [&](const char* name, float x, engine::Color c) {
        auto* icon = K::Child(t, std::string(name) + "Icon");
        K::Place(icon, {0.5f, 0.5f}, {x - 90, 0}, {54, 54});
        K::Fill(icon, c)->raycastTarget = false;
        ui::Text* label = K::Label(t, std::string(name) + "Label", {x + 20, 0}, {160, 60}, 36, K::kWhite, "0");
        label->alignment = ui::TextAnchor::MiddleLeft;
        return label;
    };
    header->goldLabel = currency("Gold", -160, {1.0f, 0.78f, 0.2f, 1});
    header->gemsLabel = currency("Gems", 200, {0.4f, 0.85f, 1.0f, 1});

    K::Button(t, "SettingsButton", {1, 0.5f}, {-290, 0}, {200, 80}, K::kNeutral, "settings",
              [self] { if (Header* h = self.Get()) h->OnTriggerSettings(); });
    K::Button(t, "QuitButton", {1, 0.5f}, {-95, 0}, {150, 80}, K::kDanger, "quit",
              [self] { if (Header* h = self.Get()) h->OnTriggerQuit(); });
    return header;
}

MainScreen* MainMenuLayout::BuildMainScreen(Transform& parent) {
    GameObject* root = GameObject::Create("MainScreen", &parent);
    auto* screen = root->AddComponent<MainScreen>();
    screen->startVisible = true;
    Transform& c = K::Screen(*root, *screen);

    auto change = [](const char* name) {
        return [name = std::string(name)] { ChangeMainMenuScreen(name); };
    };
    const Vector2 left{0, 1};
    float y = -90;
    auto side = [&](const char* name, const char* key, std::function<void()> action) {
        ui::Button* b = K::Button(c, name, left, {190, y}, {320, 84}, K::kNeutral, key, std::move(action));
        y -= 104;
        return b;
    };
    side("PartyButton", "party", change(MainMenuWidget::kPartyScreen));
    side("FriendsButton", "friends", change("FriendsScreen"));
    screen->shopButton = side("ShopButton", "shop", change("ShopScreen"));
    screen->shopButton->GetGameObject().SetActive(false);
    side("CosmeticsButton", "cosmetics", change("CosmeticRoom"));
    ui::Button* quests = side("QuestsButton", "quests", {});
    quests->GetGameObject().AddComponent<UIButtonGuestBlocker>()->AddClickLoggedListener([] {
        PopupQuestsEvent e;
        e.popupType = PopupType::FishingQuests;
        RaiseEvent(e);
    });
    screen->dailyRewardsButton = side("DailyRewardsButton", "daily_rewards", {});
    side("HowToPlayButton", "how_to_play", [] { OpenPopup(PopupType::HowToPlay); });

    K::Button(c, "PlayButton", {1, 0}, {-250, 110}, {400, 140}, K::kAction, "play",
              [] { OpenPopup(PopupType::MatchmakingOptions); }, 48);
    ui::Button* fishing = K::Button(c, "FishingButton", {1, 0}, {-250, 280}, {400, 90}, {0.2f, 0.55f, 0.7f, 1},
                                    "fishing");
    fishing->GetGameObject().AddComponent<ui::CanvasGroup>();
    fishing->GetGameObject().AddComponent<MainMenuFishingButton>();
    ui::Button* hideAndSeek = K::Button(c, "HideAndSeekButton", {1, 0}, {-250, 390}, {400, 90},
                                        {0.55f, 0.3f, 0.65f, 1}, "hide_and_seek");
    hideAndSeek->GetTransform().Find("Label")->GetComponent<ui::RectTransform>()->SetAnchoredPosition({0, 14});
    K::Label(hideAndSeek->GetTransform(), "TimerLabel", {0, -24}, {380, 36}, 24, {1, 0.9f, 0.6f, 1});
    hideAndSeek->GetGameObject().AddComponent<ui::CanvasGroup>();
    hideAndSeek->GetGameObject().AddComponent<HUDHideAndSeekButton>();
    BuildPatchNotes(c);
    return screen;
}

UIWidget* MainMenuLayout::BuildPatchNotes(Transform& parent) {
    auto* rt = K::Child(parent, "PatchNotes");
    K::Place(rt, {1, 1}, {-300, -250}, {520, 420});
    auto* widget = rt->GetGameObject().AddComponent<PatchNotesWidget>();
    auto* panel = K::Child(rt->GetTransform(), "Content");
    K::Stretch(panel);
    K::Fill(panel, {0.05f, 0.08f, 0.14f, 0.85f});
    widget->content = K::Element(panel, UIComponent::AnimationType::FadeInOut);
    Transform& p = panel->GetTransform();
    widget->titleEntry = K::Label(p, "Title", {0, 170}, {480, 56}, 32, {1.0f, 0.85f, 0.4f, 1});
    auto* list = K::Child(p, "Items");
    K::Place(list, {0.5f, 0.5f}, {0, -30}, {480, 330});
    widget->patchNoteItemContainer = &list->GetTransform();
    widget->patchNoteItemPrefab = [](Transform& parentOfEntry) -> PatchNotePopoupItem* {
        const int index = static_cast<int>(parentOfEntry.ChildCount());
        auto* entry = K::Child(parentOfEntry, "PatchNoteItem");
        K::Place(entry, {0.5f, 1}, {0, -55.0f - 115.0f * static_cast<float>(index)}, {480, 105});
        K::Fill(entry, {1, 1, 1, 0.08f})->raycastTarget = false;
        auto* item = entry->GetGameObject().AddComponent<PatchNotePopoupItem>();
        item->titleEntry = K::Label(entry->GetTransform(), "Title", {0, 28}, {460, 40}, 28, K::kWhite);
        item->descriptionEntry = K::Label(entry->GetTransform(), "Description", {0, -18}, {460, 56}, 22,
                                          {0.85f, 0.85f, 0.9f, 1});
        return item;
    };
    return widget;
}

void MainMenuLayout::BuildIdentity(Transform& parent, Vector2 position, int fontSize) {
    auto* avatar = K::Child(parent, "AvatarImage");
    K::Place(avatar, {0.5f, 0.5f}, position + Vector2{-110, 0}, {64, 64});
    K::Fill(avatar, {1.0f, 0.6f, 0.3f, 1})->raycastTarget = false;
    avatar->GetGameObject().AddComponent<HUDAvatarImage>();
    ui::Text* code = K::Label(parent, "FriendCode", position + Vector2{40, 0}, {220, 64}, fontSize, K::kWhite);
    code->alignment = ui::TextAnchor::MiddleLeft;
    code->GetGameObject().AddComponent<HUDFriendCodeText>();
}

UIWidget* MainMenuLayout::BuildProfileScreen(Transform& parent) {
    GameObject* root = GameObject::Create("ProfileScreen", &parent);
    auto* screen = root->AddComponent<ProfileScreen>();
    Transform& c = K::Screen(*root, *screen);
    auto* card = K::Child(c, "Card");
    K::Place(card, {0.5f, 0.5f}, {0, 0}, {900, 760});
    K::Fill(card, {0.05f, 0.08f, 0.14f, 0.85f});
    Transform& p = card->GetTransform();
    BuildIdentity(p, {-60, 320}, 40);
    K::Button(p, "AvatarButton", {0.5f, 0.5f}, {-200, 220}, {360, 70}, K::kNeutral, "choose_avatar",
              [] { OpenPopup(PopupType::ProfileAvatarChooser); });
    K::Button(p, "NameButton", {0.5f, 0.5f}, {200, 220}, {360, 70}, K::kNeutral, "choose_name",
              [] { OpenPopup(PopupType::FriendCodeChooser); });
    auto* stats = K::Child(p, "StatsContiner");
    K::Place(stats, {0.5f, 0.5f}, {0, -40}, {800, 400});
    auto* layout = stats->GetGameObject().AddComponent<ui::VerticalLayoutGroup>();
    layout->spacing = 8;
    layout->childForceExpandHeight = false;
    layout->childControlHeight = false;
    engine::Ref<ProfileScreen> self(screen);
    K::Button(p, "LogoutButton", {0.5f, 0}, {0, 60}, {300, 70}, K::kDanger, "logout", [self] {
        if (ProfileScreen* s = self.Get()) s->OnTriggerLogout();
    });
    return screen;
}

UIWidget* MainMenuLayout::BuildSettingsScreen(Transform& parent) {
    GameObject* root = GameObject::Create("SettingsScreen", &parent);
    auto* screen = root->AddComponent<SettingsMenuWidget>();
    Transform& c = K::Screen(*root, *screen);
    auto* card = K::Child(c, "Card");
    K::Place(card, {0.5f, 0.5f}, {0, 0}, {1300, 820});
    K::Fill(card, {0.05f, 0.08f, 0.14f, 0.85f});
    Transform& p = card->GetTransform();
    K::TranslatedLabel(p, "Title", {0, 360}, {800, 70}, 44, K::kWhite, "settings");

    auto* display = K::Child(p, "DisplayGroup");
    K::Stretch(display);
    screen->fullscreenDropdown = K::Dropdown(display->GetTransform(), "FullscreenDropdown", {-330, 0}, "fullscreen");
    screen->resolutionDropdown = K::Dropdown(display->GetTransform(), "ResolutionDropdown", {-330, -110}, "resolution");
    // Dropdowns open downward: the lowest ones come first so the open list is drawn over the rest.
    screen->languageDropdown = K::Dropdown(p, "LanguageDropdown", {-330, -200}, "matchmaking_language");
    screen->regionDropdown = K::Dropdown(p, "RegionDropdown", {-330, -60}, "region");
    screen->qualityDropdown = K::Dropdown(p, "QualityDropdown", {-330, 80}, "quality");
    screen->translationDropdown = K::Dropdown(p, "TranslationDropdown", {-330, 220}, "language");

    screen->musicToggle = K::Toggle(p, "MusicToggle", {330, 240}, "music");
    screen->effectToggle = K::Toggle(p, "EffectToggle", {330, 170}, "sound_effects");
    screen->fpsToogle = K::Toggle(p, "FpsToggle", {330, 100}, "show_fps");
    auto* group = K::Child(p, "ToggleGroup");
    K::Stretch(group);
    screen->hapticFeedbackToggle = K::Toggle(group->GetTransform(), "HapticToggle", {330, 30}, "haptic_feedback");
    screen->clicktToMoveToggle = K::Toggle(group->GetTransform(), "ClickToMoveToggle", {330, -40}, "click_to_move");
    screen->hangoutButton = K::Button(p, "HangoutButton", {0.5f, 0.5f}, {330, -170}, {420, 80}, K::kAction, "hangout");
    screen->exitButton = K::Button(p, "ExitButton", {0.5f, 0.5f}, {330, -280}, {420, 80}, K::kDanger, "back",
                                   [] { ChangeMainMenuScreen(MainMenuWidget::kMainScreen); });
    auto* versionRect = K::Child(p, "Version");
    K::Place(versionRect, {0.5f, 0}, {0, 30}, {600, 40});
    versionRect->GetGameObject().AddComponent<ui::CanvasGroup>();
    ui::Text* versionText = K::Label(versionRect->GetTransform(), "Label", {0, 0}, {600, 40}, 22, {0.7f, 0.7f, 0.75f, 1});
    auto* version = versionRect->GetGameObject().AddComponent<HUDApplicationVersion>();
    version->versionText = versionText;
    screen->applicationVersion = version;
    return screen;
}

MainMenuWidget* MainMenuLayout::BuildMenu(Transform& canvas) {
    auto* rt = K::Child(canvas, "MainMenu");
    K::Stretch(rt);
    auto* menu = rt->GetGameObject().AddComponent<MainMenuWidget>();
    menu->startVisible = true;
    Transform& t = rt->GetTransform();
    auto* screensRoot = K::Child(t, "Screens");
    K::Stretch(screensRoot);
    Transform& screens = screensRoot->GetTransform();
    menu->screens.Add(MainMenuWidget::kMainScreen, BuildMainScreen(screens));
    menu->screens.Add(MainMenuWidget::kProfileScreen, BuildProfileScreen(screens));
    menu->screens.Add(MainMenuWidget::kSettingsScreen, BuildSettingsScreen(screens));
    engine::Engine& e = engine::Engine::Current();
    for (auto [key, path] : {std::pair{"ShopScreen", FrontendTemplates::kShopScreen},
                             std::pair{"CosmeticRoom", FrontendTemplates::kCosmeticRoom}}) {
        if (!e.HasTemplate(path)) continue;
        if (GameObject* g = e.Instantiate(path, &screensRoot->GetTransform()))
            if (auto* w = g->GetComponent<UIWidget>()) menu->screens.Add(key, w);
    }
    menu->header = BuildHeader(t, menu);

    auto* reelmoor = K::Child(t, "ReelmoorNotice");
    K::Place(reelmoor, {0.5f, 0}, {0, 40}, {600, 50});
    reelmoor->GetGameObject().AddComponent<MainMenuReelmoorWidget>();

    auto* overlay = K::Child(t, "LoadingSpinner");
    K::Stretch(overlay);
    auto* spinner = overlay->GetGameObject().AddComponent<LoadingSpinnerWidget>();
    auto* dim = K::Child(overlay->GetTransform(), "Background");
    K::Stretch(dim);
    K::Fill(dim, {0, 0, 0, 0.75f});
    spinner->background = K::Element(dim, UIComponent::AnimationType::FadeInOut);
    auto* box = K::Child(overlay->GetTransform(), "Content");
    K::Stretch(box);
    spinner->content = K::Element(box, UIComponent::AnimationType::FadeInOut);
    spinner->messageLabel = K::Label(box->GetTransform(), "Message", {0, 40}, {1000, 80}, 48, K::kWhite);
    engine::Ref<LoadingSpinnerWidget> spin(spinner);
    ui::Button* cancel = K::Button(box->GetTransform(), "CancelButton", {0.5f, 0.5f}, {0, -90}, {280, 76}, K::kDanger,
                                   "cancel_matchmaking", [spin] {
                                       if (LoadingSpinnerWidget* w = spin.Get()) w->OnTriggerCancelMatchmaking();
                                   });
    spinner->cancelMatchmakingButton = &cancel->GetGameObject();
    return menu;
}
