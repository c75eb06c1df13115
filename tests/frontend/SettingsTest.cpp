/*
 * Drives the client's settings menu headlessly and checks that each choice takes effect, is stored
 * and comes back after a restart. A MenuRun starts an engine on a given preference file, loads the
 * main menu scene and records the language and FPS events published on the way. The tests then set
 * the widgets as a player would and read the results from the service singletons, the recorded
 * lists and the storage. Two runs in sequence on the same file stand for a restart. The last tests
 * cover the resolution list and what a resolution choice writes to storage.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/EventManager.h"
#include "core/HapticsService.h"
#include "core/StorageManager.h"
#include "core/ToggleFPSDisplayEvent.h"
#include "core/audio/AudioManager.h"
#include "core/input/InputService.h"
#include "core/localization/LocalizationLanguageChangeEvent.h"
#include "core/localization/LocalizationService.h"
#include "frontend/FrontendPopups.h"
#include "frontend/FrontendTemplates.h"
#include "frontend/MainMenuWidget.h"
#include "frontend/SettingsMenuWidget.h"
#include "online/ApiService.h"
#include "platform/engine/Engine.h"
#include "platform/haptics/HapticsDevice.h"
#include "tests/support/BuildScreenshots.h"
#include "tests/support/TempDir.h"
#include "tests/support/UiTestKit.h"
#include "app/ClientSceneTemplates.h"

namespace {

// One run of the client's main menu on a preference file that outlives it.
struct MenuRun {
    // The preference path has to be in the config before the engine is constructed, so the config
    // is built by a lambda inside the initializer.
    explicit MenuRun(const std::string& preferences)
        : e([&] {
              engine::EngineConfig c;
              c.preferencesPath = preferences;
              return c;
          }()) {
        testsupport::InstallUi(e, 1920, 1080);
        FrontendTemplates::Register(e);
        ClientSceneTemplates::Register(e);
        haptics = std::make_shared<haptics::RecordingHapticsDevice>();
        HapticsService::Instance()->Package().SetDevice(haptics);
        // Both subscriptions come before LoadScene because the menu publishes its stored settings
        // while loading; subscribing later would leave the lists without those first events. The
        // handlers capture this, so a MenuRun must stay at the address where it was built.
        EventManager::Instance()->Subscribe<LocalizationLanguageChangeEvent>(
            [this](const LocalizationLanguageChangeEvent& l) { languages.push_back(l.languageName); });
        EventManager::Instance()->Subscribe<ToggleFPSDisplayEvent>(
            [this](const ToggleFPSDisplayEvent& f) { fps.push_back(f.shouldRender); });
        e.LoadScene(ClientSceneTemplates::kMainMenuScene);
        e.StepFrames(2, 1.0f / 60);
        settings = e.FindObjectOfType<SettingsMenuWidget>(true);
        menu = e.FindObjectOfType<MainMenuWidget>(true);
        e.StepFrames(2, 1.0f / 60);
        // The notice may be absent, which is not an error here.
        if (auto* notice = e.FindObjectOfType<AlphaTestPopup>(true)) notice->Hide(true);
    }
    float Volume(AudioType t) { return AudioManager::Instance()->GetVolumeForAudioType(t); }

    engine::Engine e;
    // Shared with HapticsService, which plays into it, so a test can read back what was played.
    std::shared_ptr<haptics::RecordingHapticsDevice> haptics;
    std::vector<std::string> languages;
    std::vector<bool> fps;
    // Non-owning pointers into the loaded scene, null if the lookup found no such widget.
    SettingsMenuWidget* settings = nullptr;
    MainMenuWidget* menu = nullptr;
};

TEST(SettingsTest, FirstStartDefaultsAndChoicesKeptAcrossARestart) {
    testsupport::TempDir dir;
    // The directory is declared outside the inner block, so the file survives the first run and is
    // still there for the second.
    const std::string prefs = dir.File("preferences.sqlite");
    {
        // The inner block destroys this run, engine included, before the second one opens the same
        // file.
        MenuRun run(prefs);
        ASSERT_NE(run.settings, nullptr);
        // Applied once at the menu's load, before the screen is shown.
        EXPECT_EQ(run.languages, std::vector<std::string>{"EN"});
        // Comparing the whole list also proves that the event came exactly once.
        EXPECT_EQ(run.fps, std::vector<bool>{false});
        EXPECT_FLOAT_EQ(run.Volume(AudioType::Music), 1.0f);
        EXPECT_FLOAT_EQ(run.Volume(AudioType::Effect), 1.0f);
        EXPECT_FALSE(InputService::Instance()->ClickToMove());
        EXPECT_TRUE(run.settings->musicToggle->IsOn());

        run.settings->musicToggle->SetIsOn(false);
        EXPECT_FLOAT_EQ(run.Volume(AudioType::Music), 0.0f);
        run.settings->clicktToMoveToggle->SetIsOn(true);
        EXPECT_TRUE(InputService::Instance()->ClickToMove());
        run.settings->fpsToogle->SetIsOn(true);
        EXPECT_EQ(run.fps.back(), true);

        // Haptics: switching on plays one light impact, switching off none.
        run.settings->hapticFeedbackToggle->SetIsOn(false);
        // The list is not cleared beforehand, so this also shows that the earlier toggles and the
        // scene load played nothing.
        EXPECT_TRUE(run.haptics->played.empty());
        run.settings->hapticFeedbackToggle->SetIsOn(true);
        EXPECT_EQ(run.haptics->played, std::vector<haptics::HapticType>{haptics::HapticType::LightImpact});

        // Drops the "EN" from the load; otherwise the list would read EN, ES and the comparison
        // below would fail.
        run.languages.clear();
        run.settings->translationDropdown->SetValue(2);  // ES, the third supported translation
        EXPECT_EQ(run.languages, std::vector<std::string>{"ES"});
        run.settings->regionDropdown->SetValue(1);
        EXPECT_EQ(ApiService::Instance()->GetRegion(), "Europe");
        run.menu->ChangeScreen(MainMenuWidget::kSettingsScreen);
        // Thirty frames at 1/60 s give the screen half a second to open before captions are read
        // and the screenshot is taken.
        run.e.StepFrames(30, 1.0f / 60);
        EXPECT_EQ(run.settings->translationDropdown->captionText->GetText(), "Español");
        EXPECT_EQ(run.settings->qualityDropdown->captionText->GetText(), "Alta");
        testsupport::WriteScreenshot("settings_screen");
        // The dropdowns' captions and rows take the language's UI font, secondary colour with stroke.
        const auto font = LocalizationService::Instance()->GetCurrentFont(FontTargetType::DefaultUI,
                                                                          FontMaterialType::SecondaryColorStroke);
        // Fatal on failure, because the loops below dereference font.
        ASSERT_TRUE(font && font->material && !font->font.empty());
        for (ui::Dropdown* d : {run.settings->translationDropdown.Get(), run.settings->qualityDropdown.Get(),
                                run.settings->regionDropdown.Get(), run.settings->languageDropdown.Get()}) {
            ASSERT_NE(d, nullptr);
            EXPECT_EQ(d->captionText->font, font->font);
            EXPECT_EQ(d->captionText->Material(), font->material);
        }
        run.settings->qualityDropdown->Show();
        run.e.StepFrames(2, 1.0f / 60);
        testsupport::WriteScreenshot("settings_quality_open");
        const auto rows = run.settings->qualityDropdown->Items();
        // With no rows the loop below would check nothing and still pass.
        ASSERT_FALSE(rows.empty());
        for (engine::GameObject* row : rows) {
            auto* label = row->GetComponentInChildren<ui::Text>();
            ASSERT_NE(label, nullptr);
            EXPECT_EQ(label->font, font->font);
            EXPECT_EQ(label->Material(), font->material);
        }
        run.settings->qualityDropdown->Hide();
    }
    // The restart: nothing is set in this run, so every value below that differs from a default
    // comes from the file.
    MenuRun again(prefs);
    EXPECT_FLOAT_EQ(again.Volume(AudioType::Music), 0.0f);
    EXPECT_FLOAT_EQ(again.Volume(AudioType::Effect), 1.0f);
    EXPECT_TRUE(InputService::Instance()->ClickToMove());
    // A single true means the stored choice is applied directly, without a default false published
    // first.
    EXPECT_EQ(again.fps, std::vector<bool>{true});
    EXPECT_FALSE(again.settings->musicToggle->IsOn());
    // The first language published is already the stored one, not EN followed by a switch.
    EXPECT_EQ(again.languages.front(), "ES");
    EXPECT_EQ(ApiService::Instance()->GetRegion(), "Europe");
}

}  // namespace

namespace {

// The supported resolutions are the screen's modes walked from the last, each once.
TEST(SettingsTest, SupportedResolutionsAreTheDistinctModesFromTheLast) {
    using R = render::ScreenResolution;
    // Walked from the end: 1280x720 is taken, then 800x600, the second 1280x720 is skipped as a
    // repeat, 1920x1080 is taken and its twin skipped. Order therefore follows a mode's last
    // appearance.
    const std::vector<R> modes = {{1920, 1080}, {1920, 1080}, {1280, 720}, {800, 600}, {1280, 720}};
    EXPECT_EQ(SettingsWidget::GetSupportedResolutions(modes), (std::vector<R>{{1280, 720}, {800, 600}, {1920, 1080}}));
    EXPECT_TRUE(SettingsWidget::GetSupportedResolutions({}).empty());
}

// Choosing a resolution stores it and nothing else; without a display every index is the
// system resolution (the render size here) with auto-detection on.
TEST(SettingsTest, AResolutionChoiceIsStoredAndAppliedToNothing) {
    testsupport::TempDir dir;
    MenuRun run(dir.File("preferences.sqlite"));
    ASSERT_NE(run.settings, nullptr);
    StorageManager* store = StorageManager::Instance();
    // 5 and -1 stand for indices outside a list; they must give the same result as 0 and 1.
    for (int index : {0, 1, 5, -1}) {
        SCOPED_TRACE(index);
        // Reset on each pass, so the true read below can only have been written by this call and
        // not by the previous index.
        store->SetBool(SettingsWidget::AUTO_DETECT_RESOLUTION_STORE_KEY, false);
        run.settings->UpdateResolution(index);
        // The fallback of 0 makes a missing key fail; 1920 and 1080 are the size MenuRun passes to
        // InstallUi.
        EXPECT_EQ(store->GetInt(SettingsWidget::RESOLUTION_X_STORE_KEY, 0), 1920);
        EXPECT_EQ(store->GetInt(SettingsWidget::RESOLUTION_Y_STORE_KEY, 0), 1080);
        EXPECT_TRUE(store->GetBool(SettingsWidget::AUTO_DETECT_RESOLUTION_STORE_KEY, false));
    }
    run.settings->UpdateFullscreen(1);
    // Index 1 stores false. The fallback is true, so reading false proves that the key was really
    // written.
    EXPECT_FALSE(store->GetBool(SettingsWidget::FULL_SCREEN_STORE_KEY, true));
    SettingsWidget::ApplyResolutionSettings();
    EXPECT_FALSE(store->GetBool(SettingsWidget::FULL_SCREEN_STORE_KEY, true)) << "read back, unchanged";
}

}  // namespace
