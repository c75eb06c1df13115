#pragma once
// The settings screen: language, quality, frame-rate display, haptics, click-to-move, music and
// effects; every choice is stored at once and pushed to the service that uses it.
#include <vector>

#include "core/localization/LocalizationLanguageChangeEvent.h"
#include "platform/engine/Ref.h"
#include "platform/render/ScreenResolutions.h"
#include "platform/ui/Button.h"
#include "platform/ui/Dropdown.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Toggle.h"
#include "ui/UIComponent.h"
#include "ui/UIWidget.h"

class SettingsWidget : public UIWidget {
public:
    static constexpr const char* RESOLUTION_X_STORE_KEY = "resolutionX";
    static constexpr const char* RESOLUTION_Y_STORE_KEY = "resolutionY";
    static constexpr const char* FULL_SCREEN_STORE_KEY = "isFullscreen";
    static constexpr const char* AUTO_DETECT_RESOLUTION_STORE_KEY = "isAutoDetectResolution";
    static constexpr const char* TRANSLATION_STORE_KEY = "translation";
    static constexpr const char* MUSIC_VOLUME_STORE_KEY = "musicVolume";
    static constexpr const char* EFFECT_VOLUME_STORE_KEY = "effectVolume";
    static constexpr const char* MUSIC_TOGGLE_STORE_KEY = "musicToggle";
    static constexpr const char* EFFECT_TOGGLE_STORE_KEY = "effectToggle";
    static constexpr const char* CLICK_TO_MOVE_STORE_KEY = "clickToMove";
    static constexpr const char* GAME_QUALITY_STORE_KEY = "gameQuality";
    static constexpr const char* SHOW_FPS_STORE_KEY = "showFPS";
    static constexpr const char* HAPTIC_FEEDBACK_STORE_KEY = "hapticFeedback";
    // One default for the toggle and the haptics facility alike.
    static constexpr bool kHapticFeedbackDefault = true;

    engine::Ref<ui::Dropdown> fullscreenDropdown;
    engine::Ref<ui::Dropdown> resolutionDropdown;
    engine::Ref<ui::Dropdown> qualityDropdown;
    engine::Ref<ui::Dropdown> translationDropdown;
    engine::Ref<ui::Toggle> musicToggle;
    engine::Ref<ui::Slider> musicVolumeSlider;
    engine::Ref<ui::Toggle> effectToggle;
    engine::Ref<ui::Slider> effectVolumeSlider;
    engine::Ref<ui::Toggle> clicktToMoveToggle;
    engine::Ref<ui::Toggle> joystickToMoveToggle;
    engine::Ref<ui::Toggle> fpsToogle;
    engine::Ref<ui::Toggle> hapticFeedbackToggle;
    engine::Ref<ui::Button> hangoutButton;
    engine::Ref<ui::Button> exitButton;
    engine::Ref<UIComponent> applicationVersion;

    void OnInit() override;
    void Show(bool skipAnimation) override;
    void Hide(bool skipAnimation) override;
    virtual void ChangeLanguageLabels(const LocalizationLanguageChangeEvent* e);

    void UpdateTranslation(int dropdownValue);
    void UpdateQualityLevel(int dropdownValue);
    void UpdateShowFPS(bool value);
    void UpdateHapticFeedbackToggle(bool value);
    void UpdateClickToMove(bool value);
    void UpdateMusicToggle(bool value);
    void UpdateEffectToggle(bool value);
    void UpdateMusicVolume(float value);
    void UpdateEffectVolume(float value);
    void UpdateFullscreen(int dropdownValue);
    // An index i in 1..n (n supported resolutions) picks supported resolution i - 1 (auto-detect
    // off); any other index the main display's system resolution (auto-detect on). Stored only:
    // the display is not changed.
    void UpdateResolution(int dropdownValue);
    // The distinct resolutions of the screen, walked from the last display mode to the first;
    // `modes` stands for the screen's list in tests.
    static std::vector<render::ScreenResolution> GetSupportedResolutions();
    static std::vector<render::ScreenResolution> GetSupportedResolutions(
        const std::vector<render::ScreenResolution>& modes);
    // Reads the stored resolution and display mode; changes nothing.
    static void ApplyResolutionSettings();
    // The main display's system resolution (the render size without a display).
    static render::ScreenResolution SystemResolution();

    static void ApplyTranslationSettings();
    static void ApplyVolumeSettings();
    static void ApplyQualitySettings();
    static void ApplyShowFPS();
    static void ApplyHapticFeedback(bool vibrate);
    static void ApplyClickToMove();

protected:
    // The caption and the option rows in the current language's UI font, secondary colour with stroke.
    static void UseLocalizedFont(ui::Dropdown* dropdown);
    void OnDestroy() override;
    // Fills a dropdown with translated names of an ordered table and selects `selected`.
    void FillTranslatedTable(ui::Dropdown& dropdown, const std::vector<std::pair<std::string, std::string>>& table,
                             const std::string& selected, bool withFlags, bool notify);

private:
    void FillTranslations(bool notify);
    void FillQuality();
    void OnLanguageChange(const LocalizationLanguageChangeEvent& e) { ChangeLanguageLabels(&e); }
    bool listening_ = false;
};
