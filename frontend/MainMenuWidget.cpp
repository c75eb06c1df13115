/*
 * Keeps a table of named menu screens and makes sure one of them counts as current. OnInit takes
 * the main screen as current, then initialises and hides the others. ChangeScreen hides the
 * current screen, shows the target and raises an event with the new key. The free functions at the
 * end find the menu widget and go through ChangeScreen, so currentScreen stays in step with what
 * is shown.
 */
#include "frontend/MainMenuWidget.h"

#include "hud/AppFlags.h"
#include "core/EventManager.h"
#include "core/Logger.h"
#include "core/TimeManager.h"
#include "frontend/MainMenuScreenUpdatedEvent.h"
#include "ui/PopupEvents.h"

namespace {
bool alphaSplashShown = false;
}

void MainMenuScreensDictionary::Add(const std::string& name, UIWidget* screen) {
    // A repeated name replaces its screen in place, so a key stays unique and keeps its position
    // in the order.
    for (auto& [key, value] : entries_) {
        if (key == name) {
            value = screen;
            return;
        }
    }
    entries_.emplace_back(name, engine::Ref<UIWidget>(screen));
}

UIWidget* MainMenuScreensDictionary::Find(const std::string& name) const {
    for (const auto& [key, value] : entries_)
        if (key == name) return value.Get();
    return nullptr;
}

bool MainMenuScreensDictionary::Contains(const std::string& name) const {
    for (const auto& entry : entries_)
        if (entry.first == name) return true;
    return false;
}

bool MainMenuWidget::AlphaSplashShown() { return alphaSplashShown; }
void MainMenuWidget::ResetAlphaSplashForTests() { alphaSplashShown = false; }

void MainMenuWidget::OnInit() {
    UIWidget::OnInit();
    currentScreen = screens.Find(kMainScreen);
    for (const auto& [name, screen] : screens.Entries()) {
        if (name == kMainScreen) continue;
        if (UIWidget* w = screen.Get()) {
            w->Init();
            w->Hide(false);
        }
    }
    // The flag belongs to the process, not the widget, so a menu built again later does not raise
    // the popup twice. It is set inside the deferred call, so AlphaSplashShown turns true only
    // when the popup is really raised.
    if (!alphaSplashShown && !AppFlags::IsInDiscordEmbed()) {
        if (TimeManager* time = TimeManager::Instance()) {
            time->Defer([] {
                alphaSplashShown = true;
                ShowPopupEvent e;
                e.popupType = PopupType::AlphaTest;
                RaiseEvent(e);
            });
        }
    }
    if (EventManager* bus = EventManager::Instance()) {
        bus->AddListener(this, &MainMenuWidget::OnUserUpdated);
        listening_ = true;
    }
}

void MainMenuWidget::OnDestroy() {
    UIWidget::OnDestroy();
    // The event manager may be gone by the time the menu is destroyed, so its existence is checked
    // before it is asked for.
    if (listening_ && Singleton<EventManager>::HasInstance())
        if (EventManager* bus = EventManager::Instance()) bus->RemoveListener(this, &MainMenuWidget::OnUserUpdated);
    listening_ = false;
}

void MainMenuWidget::ChangeScreen(const std::string& screenName) {
    UIWidget* target = screens.Find(screenName);
    if (!target) {
        Logger::Error("The main menu has no screen named {0}", screenName);
        return;
    }
    // Asking for the screen already shown does nothing: no hide, no show and no event.
    if (target == currentScreen.Get()) return;
    if (UIWidget* current = currentScreen.Get()) current->Hide(false);
    target->Show(false);
    // Set before the event is raised, so a listener that calls GetCurrentScreen sees the new
    // screen.
    currentScreen = target;
    MainMenuScreenUpdatedEvent e;
    e.screenName = screenName;
    RaiseEvent(e);
}

void MainMenuWidget::OnUserUpdated(const UserUpdatedEvent& e) {
    // Only an update without a user matters here: the profile screen then has nobody to show, so
    // the menu returns home.
    if (e.user) return;
    UIWidget* profile = screens.Find(kProfileScreen);
    if (profile && currentScreen.Get() == profile) ChangeScreen(kMainScreen);
}

void ChangeMainMenuScreen(const std::string& screenName) {
    if (auto* menu = UIWidget::FindWidget<MainMenuWidget>()) menu->ChangeScreen(screenName);
}

void LeaveMainMenuScreen(UIWidget& screen) {
    auto* menu = UIWidget::FindWidget<MainMenuWidget>();
    if (menu && menu->GetCurrentScreen() == &screen)
        menu->ChangeScreen(MainMenuWidget::kMainScreen);
    else
        screen.Hide(false);
}
