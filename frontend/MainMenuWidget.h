#pragma once
// The main menu: owns its named screens and shows one at a time.
#include <string>
#include <utility>
#include <vector>

#include "online/UserUpdatedEvent.h"
#include "platform/engine/Ref.h"
#include "ui/UIComponent.h"
#include "ui/UIWidget.h"

// Screen name to screen, in configuration order.
class MainMenuScreensDictionary {
public:
    void Add(const std::string& name, UIWidget* screen);
    // The screen of that key, or null when there is none.
    UIWidget* Find(const std::string& name) const;
    bool Contains(const std::string& name) const;
    const std::vector<std::pair<std::string, engine::Ref<UIWidget>>>& Entries() const { return entries_; }

private:
    std::vector<std::pair<std::string, engine::Ref<UIWidget>>> entries_;
};

class MainMenuWidget : public UIWidget {
public:
    static constexpr const char* kMainScreen = "MainScreen";
    static constexpr const char* kProfileScreen = "ProfileScreen";
    static constexpr const char* kSettingsScreen = "SettingsScreen";
    static constexpr const char* kPartyScreen = "PartyScreen";

    // True once the alpha-test popup was raised in this run of the application.
    static bool AlphaSplashShown();
    static void ResetAlphaSplashForTests();

    void ChangeScreen(const std::string& screenName);
    UIWidget* GetCurrentScreen() const { return currentScreen.Get(); }

    engine::Ref<UIComponent> header;
    MainMenuScreensDictionary screens;
    engine::Ref<UIWidget> currentScreen;

    void OnInit() override;

protected:
    void OnDestroy() override;

private:
    void OnUserUpdated(const UserUpdatedEvent& e);
    bool listening_ = false;
};

// Switches the first main menu of the loaded scenes; nothing without one.
void ChangeMainMenuScreen(const std::string& screenName);
// Leaves a screen: the menu whose current screen it is goes back home; a screen no menu shows
// just hides.
void LeaveMainMenuScreen(UIWidget& screen);
