/*
 * Keeps the bar's coin and gem labels and its profile or back button in step with events. A user
 * event only marks the User flag; OnUpdate later rewrites both labels and clears the flags, so
 * several events before one update cost a single rewrite. A screen event acts at once and swaps
 * the two buttons. The click handlers go through Menu() to change screen.
 */
#include "frontend/Header.h"

#include <string>

#include "core/EventManager.h"
#include "frontend/MainMenuWidget.h"
#include "online/UserService.h"
#include "platform/engine/Engine.h"
#include "ui/PopupEvents.h"

void Header::OnInit() {
    UIComponentOf<HeaderFlags>::OnInit();
    if (EventManager* bus = EventManager::Instance()) {
        bus->AddListener(this, &Header::OnUserUpdated);
        bus->AddListener(this, &Header::OnScreenUpdated);
        listening_ = true;
    }
}

void Header::OnDestroy() {
    UIComponentOf<HeaderFlags>::OnDestroy();
    // At shutdown the event manager can be gone before the header, so its existence is checked
    // before it is asked for.
    if (listening_ && Singleton<EventManager>::HasInstance()) {
        if (EventManager* bus = EventManager::Instance()) {
            bus->RemoveListener(this, &Header::OnUserUpdated);
            bus->RemoveListener(this, &Header::OnScreenUpdated);
        }
    }
    listening_ = false;
}

void Header::OnUserUpdated(const UserUpdatedEvent&) { MarkDirty(HeaderFlags::User); }

void Header::OnScreenUpdated(const MainMenuScreenUpdatedEvent& e) {
    UIComponent* p = profile.Get();
    UIComponent* b = back.Get();
    if (e.screenName == MainMenuWidget::kMainScreen) {
        if (b) b->Hide(false);
        if (p) p->Show(false);
    } else {
        if (p) p->Hide(false);
        if (b) b->Show(false);
    }
}

void Header::OnUpdate() {
    if (!IsDirty()) return;
    if (IsDirty(HeaderFlags::User)) {
        UserService* users = Singleton<UserService>::HasInstance() ? UserService::Instance() : nullptr;
        // With no service or no user both labels fall back to 0 instead of keeping the last user's
        // amounts.
        auto user = users ? users->GetUser() : nullptr;
        if (ui::Text* gold = goldLabel.Get()) gold->SetText(std::to_string(user ? user->coins : 0));
        if (ui::Text* gems = gemsLabel.Get()) gems->SetText(std::to_string(user ? user->gems : 0));
    }
    MarkClean();
}

MainMenuWidget* Header::Menu() {
    // The search runs only while the reference is empty; its result is kept for later clicks.
    if (!mainMenuWidget) mainMenuWidget = UIWidget::FindWidget<MainMenuWidget>();
    return mainMenuWidget.Get();
}

void Header::OnTriggerProfile() {
    MainMenuWidget* menu = Menu();
    UserService* users = UserService::Instance();
    if (users && users->IsLoggedIn()) {
        if (menu) menu->ChangeScreen(MainMenuWidget::kProfileScreen);
        return;
    }
    // Without a logged-in user the click raises the guest popup and the screen stays as it is.
    ShowPopupEvent e;
    e.popupType = PopupType::GuestActions;
    RaiseEvent(e);
}

void Header::OnTriggerSettings() {
    if (MainMenuWidget* menu = Menu()) menu->ChangeScreen(MainMenuWidget::kSettingsScreen);
}

void Header::OnTriggerQuit() { GetEngine().RequestQuit(); }
