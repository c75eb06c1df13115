/*
 * Adds two matchmaking dropdowns to the general settings widget, each with its own storage key.
 * The public update methods take a dropdown row, and the private fill sets the rows from the
 * supported tables.
 */
#pragma once
// The main menu's settings screen: the general settings plus the matchmaking region and language.
#include "hud/SettingsWidget.h"
#include "platform/ui/LayoutGroup.h"

class SettingsMenuWidget : public SettingsWidget {
public:
    // Choices are saved under these keys, so renaming one makes earlier saved choices unreadable.
    static constexpr const char* REGION_STORE_KEY = "region";
    static constexpr const char* LANGUAGE_STORE_KEY = "language";

    engine::Ref<ui::Dropdown> regionDropdown;
    engine::Ref<ui::Dropdown> languageDropdown;
    engine::Ref<ui::VerticalLayoutGroup> contentLayout;
    engine::Ref<UIComponent> socialNeworkButtons;

    void OnInit() override;
    void Show(bool skipAnimation) override;
    void Hide(bool skipAnimation) override;
    void ChangeLanguageLabels(const LocalizationLanguageChangeEvent* e) override;
    void UpdateRegion(int dropdownValue);
    void UpdateLanguage(int dropdownValue);
    // Static because it needs just storage and the services, so it can run with no settings widget
    // present.
    static void ApplyMatchmakingSettings();

private:
    void FillMatchmaking(bool notify);
};
