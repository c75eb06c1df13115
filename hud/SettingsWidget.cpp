/*
 * Connects the settings panel to stored values and to the services that act on them. An Update
 * method writes the user's choice to the store, and the matching Apply method reads it back and
 * passes it on, so the store is the single source for both. OnInit fills the controls from the
 * store, attaches their handlers and runs the Apply methods, which puts saved settings into effect
 * before the panel is ever shown. The translated dropdowns are filled again on each Show, without
 * notifying, so that a refill does not count as a choice by the user.
 */
#include "hud/SettingsWidget.h"

#include <algorithm>

#include "core/CompositeFormat.h"
#include "core/EventManager.h"
#include "core/HapticsService.h"
#include "core/StorageManager.h"
#include "core/ToggleFPSDisplayEvent.h"
#include "core/assets/AssetManager.h"
#include "core/audio/AudioManager.h"
#include "core/input/InputService.h"
#include "core/localization/LocalizationService.h"
#include "core/localization/LocalizedTextExtensions.h"
#include "hud/AppFlags.h"
#include "hud/PartyModeStarter.h"
#include "online/ApiService.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/render/QualitySettings.h"
#include "platform/render/RenderRegistry.h"
#include "platform/render/ScreenResolutions.h"

namespace {

StorageManager* Store() { return StorageManager::Instance(); }

// The language used when none is stored: the API service's own, or "EN" without that service.
std::string DefaultTranslation() {
    ApiService* api = ApiService::Instance();
    return api ? api->GetTranslationLanguage() : "EN";
}

// Returns null when there is no current engine; the callers then leave the quality untouched.
render::QualitySettings* Quality() {
    engine::Engine* e = engine::Engine::CurrentOrNull();
    return e ? &render::QualitySettings::Of(*e) : nullptr;
}

void SetActive(engine::Component* c, bool active) {
    if (c) c->GetGameObject().SetActive(active);
}

}  // namespace

void SettingsWidget::OnInit() {
    UIWidget::OnInit();
    StorageManager* store = Store();
    if (ui::Dropdown* d = fullscreenDropdown.Get()) {
        // The whole row is hidden through the parent, so the label beside the dropdown goes with
        // it.
        if (engine::Transform* parent = d->GetTransform().Parent()) parent->GetGameObject().SetActive(false);
        d->interactable = false;
    }
    if (ui::Dropdown* d = resolutionDropdown.Get()) d->interactable = false;
    // The sliders are hidden; the toggles decide whether music and effects are heard.
    SetActive(musicVolumeSlider.Get(), false);
    SetActive(effectVolumeSlider.Get(), false);

    // The handlers hold this reference and test it, because a control may fire after the widget
    // has been destroyed.
    engine::Ref<SettingsWidget> self(this);
    auto wire = [self](ui::Toggle* toggle, void (SettingsWidget::*handler)(bool)) {
        if (toggle)
            toggle->onValueChanged.AddListener([self, handler](bool v) {
                if (SettingsWidget* w = self.Get()) (w->*handler)(v);
            });
    };
    // Saved values go in without notifying, and before the handlers are attached, so loading them
    // does not write to the store. A missing key counts as on.
    if (ui::Toggle* t = musicToggle.Get()) t->SetIsOnWithoutNotify(store->GetBool(MUSIC_TOGGLE_STORE_KEY, true));
    if (ui::Toggle* t = effectToggle.Get()) t->SetIsOnWithoutNotify(store->GetBool(EFFECT_TOGGLE_STORE_KEY, true));
    wire(musicToggle.Get(), &SettingsWidget::UpdateMusicToggle);
    wire(effectToggle.Get(), &SettingsWidget::UpdateEffectToggle);
    SetActive(clicktToMoveToggle.Get(), true);
    SetActive(hapticFeedbackToggle.Get(), true);

    if (ui::Dropdown* d = translationDropdown.Get())
        d->onValueChanged.AddListener([self](int v) {
            if (SettingsWidget* w = self.Get()) w->UpdateTranslation(v);
        });
    // Unlike later fills this one may notify, and the handler is already attached, so it can store
    // the selected language and raise the language event. This widget starts to listen for that
    // event only at the end of OnInit.
    FillTranslations(true);

    if (ui::Toggle* t = clicktToMoveToggle.Get()) {
        t->SetIsOnWithoutNotify(store->GetBool(CLICK_TO_MOVE_STORE_KEY, t->IsOn()));
        wire(t, &SettingsWidget::UpdateClickToMove);
    }
    // The handler needs nothing from the widget, so it captures no reference.
    if (ui::Button* b = hangoutButton.Get()) b->onClick.AddListener([] { PartyModeStarter::StartMode("hangout"); });
    if (ui::Toggle* t = fpsToogle.Get()) {
        t->SetIsOnWithoutNotify(store->GetBool(SHOW_FPS_STORE_KEY, false));
        wire(t, &SettingsWidget::UpdateShowFPS);
    }
    if (ui::Toggle* t = hapticFeedbackToggle.Get()) {
        t->SetIsOnWithoutNotify(store->GetBool(HAPTIC_FEEDBACK_STORE_KEY, kHapticFeedbackDefault));
        wire(t, &SettingsWidget::UpdateHapticFeedbackToggle);
    }
    FillQuality();
    if (ui::Dropdown* d = qualityDropdown.Get())
        d->onValueChanged.AddListener([self](int v) {
            if (SettingsWidget* w = self.Get()) w->UpdateQualityLevel(v);
        });
    if (AppFlags::IsInReelmoorClient()) SetActive(exitButton.Get(), false);

    // From here the saved values take effect. The haptic call passes false so that start-up does
    // not cause a vibration.
    ApplyTranslationSettings();
    ApplyResolutionSettings();
    ApplyVolumeSettings();
    ApplyQualitySettings();
    ApplyShowFPS();
    ApplyHapticFeedback(false);
    ApplyClickToMove();

    if (ui::Toggle* t = hapticFeedbackToggle.Get()) {
        if (engine::Transform* group = t->GetTransform().Parent()) {
            // The group is shown if at least one direct child is switched on. ActiveSelf ignores
            // the parents, so the answer is right even while the group itself is off.
            bool any = false;
            for (int i = 0; i < group->ChildCount(); ++i) any = any || group->GetChild(i)->GetGameObject().ActiveSelf();
            group->GetGameObject().SetActive(any);
        }
    }
    if (EventManager* bus = EventManager::Instance()) {
        bus->AddListener(this, &SettingsWidget::OnLanguageChange);
        // Remembers that the listener was added, so OnDestroy removes it only in that case.
        listening_ = true;
    }
}

void SettingsWidget::OnDestroy() {
    UIWidget::OnDestroy();
    if (listening_ && Singleton<EventManager>::HasInstance())
        if (EventManager* bus = EventManager::Instance()) bus->RemoveListener(this, &SettingsWidget::OnLanguageChange);
    listening_ = false;
}

void SettingsWidget::Show(bool skipAnimation) {
    UIWidget::Show(skipAnimation);
    // The labels are built again on each opening; the null is harmless because the event argument
    // is not read.
    ChangeLanguageLabels(nullptr);
    if (UIComponent* v = applicationVersion.Get()) v->Show(skipAnimation);
}

void SettingsWidget::Hide(bool skipAnimation) {
    UIWidget::Hide(skipAnimation);
    if (UIComponent* v = applicationVersion.Get()) v->Hide(skipAnimation);
}

// Rebuilds a dropdown from pairs of an identifier and a text key. The identifier is compared with
// the selected value and names the flag image; the text key is what gets translated for display.
void SettingsWidget::FillTranslatedTable(ui::Dropdown& dropdown,
                                         const std::vector<std::pair<std::string, std::string>>& table,
                                         const std::string& selected, bool withFlags, bool notify) {
    dropdown.ClearOptions();
    std::vector<ui::Dropdown::OptionData> options;
    // Stays 0 if nothing matches. With the identifiers EN, FR and DE, a selected FR gives 1 and an
    // unknown value gives the first entry.
    int index = 0;
    AssetManager* assets = AssetManager::Instance();
    for (size_t i = 0; i < table.size(); ++i) {
        ui::Dropdown::OptionData option;
        option.text = TranslateOrKey(table[i].second);
        // Without an asset manager the options are still added, just without images.
        if (withFlags && assets)
            option.image = assets->GetAsset<render::Sprite>(StringFormat("Textures/Languages/{0}", table[i].first));
        options.push_back(std::move(option));
        if (table[i].first == selected) index = static_cast<int>(i);
    }
    dropdown.AddOptions(options);
    // SetValue can run the change handlers, while the other call only moves the selection.
    if (notify)
        dropdown.SetValue(index);
    else
        dropdown.SetValueWithoutNotify(index);
    // The caption is refreshed last, once both the options and the selection are in place.
    dropdown.RefreshShownValue();
}

void SettingsWidget::FillTranslations(bool notify) {
    ui::Dropdown* d = translationDropdown.Get();
    ApiService* api = ApiService::Instance();
    if (!d || !api) return;
    FillTranslatedTable(*d, api->GetSupportedTranslations(),
                        Store()->GetString(TRANSLATION_STORE_KEY, DefaultTranslation()), true, notify);
}

void SettingsWidget::FillQuality() {
    ui::Dropdown* d = qualityDropdown.Get();
    render::QualitySettings* quality = Quality();
    // Without the dropdown or the quality settings the old options stay as they are.
    if (!d || !quality) return;
    d->ClearOptions();
    std::vector<ui::Dropdown::OptionData> options;
    for (const auto& name : quality->Names()) options.push_back({TranslateOrKey(name), nullptr});
    d->AddOptions(options);
    // The dropdown index is used directly as the quality level, so the options must keep the order
    // of Names(). If nothing is stored, the current level is selected.
    d->SetValueWithoutNotify(Store()->GetInt(GAME_QUALITY_STORE_KEY, quality->GetQualityLevel()));
    d->RefreshShownValue();
}

void SettingsWidget::UseLocalizedFont(ui::Dropdown* dropdown) {
    if (!dropdown) return;
    auto apply = [](ui::Text& text) {
        LocalizedTextExtensions::UpdateLocalizedFontMaterial(text, FontTargetType::DefaultUI,
                                                             FontMaterialType::SecondaryColorStroke);
    };
    // The caption is styled at once; the same function is handed to the dropdown for its item
    // labels.
    if (ui::Text* caption = dropdown->captionText.Get()) apply(*caption);
    dropdown->styleItemLabel = apply;
}

void SettingsWidget::ChangeLanguageLabels(const LocalizationLanguageChangeEvent*) {
    UseLocalizedFont(translationDropdown.Get());
    UseLocalizedFont(qualityDropdown.Get());
    // Passing false matters here: a notification would run UpdateTranslation, which raises another
    // language event.
    FillTranslations(false);
    FillQuality();
    if (ui::Dropdown* d = fullscreenDropdown.Get()) d->interactable = false;
    if (ui::Dropdown* d = resolutionDropdown.Get()) d->interactable = false;
}

void SettingsWidget::UpdateTranslation(int dropdownValue) {
    ApiService* api = ApiService::Instance();
    if (!api) return;
    const auto& table = api->GetSupportedTranslations();
    // The index is checked against the table as it is now: with three languages, 0 to 2 are
    // accepted and anything else is ignored.
    if (dropdownValue < 0 || dropdownValue >= static_cast<int>(table.size())) return;
    const std::string& key = table[static_cast<size_t>(dropdownValue)].first;
    if (key.empty()) return;
    // The key is stored before the Apply call, which takes the language from the store and not
    // from an argument.
    Store()->SetString(TRANSLATION_STORE_KEY, key);
    ApplyTranslationSettings();
}

void SettingsWidget::UpdateQualityLevel(int dropdownValue) {
    Store()->SetInt(GAME_QUALITY_STORE_KEY, dropdownValue);
    ApplyQualitySettings();
}

void SettingsWidget::UpdateShowFPS(bool value) {
    Store()->SetBool(SHOW_FPS_STORE_KEY, value);
    ApplyShowFPS();
}

void SettingsWidget::UpdateHapticFeedbackToggle(bool value) {
    Store()->SetBool(HAPTIC_FEEDBACK_STORE_KEY, value);
    // Passing true gives a short vibration as confirmation, but only when haptics have just been
    // switched on.
    ApplyHapticFeedback(true);
}

void SettingsWidget::UpdateClickToMove(bool value) {
    Store()->SetBool(CLICK_TO_MOVE_STORE_KEY, value);
    ApplyClickToMove();
}

void SettingsWidget::UpdateMusicToggle(bool value) {
    Store()->SetBool(MUSIC_TOGGLE_STORE_KEY, value);
    ApplyVolumeSettings();
}

void SettingsWidget::UpdateEffectToggle(bool value) {
    Store()->SetBool(EFFECT_TOGGLE_STORE_KEY, value);
    ApplyVolumeSettings();
}

void SettingsWidget::UpdateMusicVolume(float value) {
    Store()->SetFloat(MUSIC_VOLUME_STORE_KEY, value);
    ApplyVolumeSettings();
}

void SettingsWidget::UpdateEffectVolume(float value) {
    Store()->SetFloat(EFFECT_VOLUME_STORE_KEY, value);
    ApplyVolumeSettings();
}

void SettingsWidget::UpdateFullscreen(int dropdownValue) {
    // Entry 0 stands for full screen and any other entry for windowed; the choice is only stored.
    Store()->SetBool(FULL_SCREEN_STORE_KEY, dropdownValue == 0);
}

void SettingsWidget::UpdateResolution(int dropdownValue) {
    StorageManager* store = Store();
    if (!store) return;
    const std::vector<render::ScreenResolution> supported = GetSupportedResolutions();
    render::ScreenResolution chosen;
    // Entry 0 means automatic, so the supported list is shifted by one: with two modes, entry 2
    // picks supported[1]. Entry 3 is out of range and falls back to automatic, like 0 and negative
    // values.
    if (dropdownValue > 0 && static_cast<size_t>(dropdownValue) <= supported.size()) {
        chosen = supported[static_cast<size_t>(dropdownValue) - 1];
        store->SetBool(AUTO_DETECT_RESOLUTION_STORE_KEY, false);
    } else {
        chosen = SystemResolution();
        store->SetBool(AUTO_DETECT_RESOLUTION_STORE_KEY, true);
    }
    // The size is stored in automatic mode too, so both keys hold the resolution that was current
    // at the time of the choice.
    store->SetInt(RESOLUTION_X_STORE_KEY, chosen.width);
    store->SetInt(RESOLUTION_Y_STORE_KEY, chosen.height);
}

std::vector<render::ScreenResolution> SettingsWidget::GetSupportedResolutions() {
    return GetSupportedResolutions(render::DisplayModes());
}

// Walks the modes backwards and keeps the first of equal entries, so a list A, B, B, C becomes C,
// B, A. UpdateResolution depends on this order for its index.
std::vector<render::ScreenResolution> SettingsWidget::GetSupportedResolutions(
    const std::vector<render::ScreenResolution>& modes) {
    std::vector<render::ScreenResolution> out;
    for (auto it = modes.rbegin(); it != modes.rend(); ++it)
        if (std::find(out.begin(), out.end(), *it) == out.end()) out.push_back(*it);
    return out;
}

render::ScreenResolution SettingsWidget::SystemResolution() {
    // The platform's answer is preferred; next comes the screen size in the render registry, and
    // without an engine a default value.
    if (auto system = render::SystemResolution()) return *system;
    engine::Engine* e = engine::Engine::CurrentOrNull();
    if (!e) return {};
    const auto& registry = e->Slot<render::RenderRegistry>();
    return {static_cast<int>(registry.screenWidth), static_cast<int>(registry.screenHeight)};
}

void SettingsWidget::ApplyResolutionSettings() {
    // Read back without effect: the window keeps its size and mode.
    StorageManager* store = Store();
    if (!store) return;
    const render::ScreenResolution system = SystemResolution();
    (void)store->GetInt(RESOLUTION_X_STORE_KEY, system.width);
    (void)store->GetInt(RESOLUTION_Y_STORE_KEY, system.height);
    (void)store->GetBool(FULL_SCREEN_STORE_KEY, true);
}

// The language is announced as an event, so whatever shows text can react without this widget
// knowing about it.
void SettingsWidget::ApplyTranslationSettings() {
    LocalizationLanguageChangeEvent e;
    e.languageName = Store()->GetString(TRANSLATION_STORE_KEY, DefaultTranslation());
    RaiseEvent(e);
}

void SettingsWidget::ApplyVolumeSettings() {
    AudioManager* audio = AudioManager::Instance();
    if (!audio) return;
    // The toggles give full volume or silence, 1 or 0. A missing key counts as on, the same
    // default the toggles use in OnInit.
    audio->SetVolumeForAudioType(AudioType::Music, Store()->GetBool(MUSIC_TOGGLE_STORE_KEY, true) ? 1.0f : 0.0f);
    audio->SetVolumeForAudioType(AudioType::Effect, Store()->GetBool(EFFECT_TOGGLE_STORE_KEY, true) ? 1.0f : 0.0f);
}

void SettingsWidget::ApplyQualitySettings() {
    render::QualitySettings* quality = Quality();
    // With nothing stored, the current level is set again, which leaves the quality as it was.
    if (quality) quality->SetQualityLevel(Store()->GetInt(GAME_QUALITY_STORE_KEY, quality->GetQualityLevel()));
}

void SettingsWidget::ApplyShowFPS() {
    ToggleFPSDisplayEvent e;
    // The counter is off until the user turns it on.
    e.shouldRender = Store()->GetBool(SHOW_FPS_STORE_KEY, false);
    RaiseEvent(e);
}

void SettingsWidget::ApplyHapticFeedback(bool vibrate) {
    const bool on = Store()->GetBool(HAPTIC_FEEDBACK_STORE_KEY, kHapticFeedbackDefault);
    HapticsService* haptics = HapticsService::Instance();
    if (!haptics) return;
    // The active state is set before Play, so the confirming vibration comes after haptics have
    // been enabled.
    haptics->Package().SetHapticsActive(on);
    if (vibrate && on) haptics->Play(haptics::HapticType::LightImpact);
}

void SettingsWidget::ApplyClickToMove() {
    // Movement by click is off when no choice has been stored.
    if (InputService* input = InputService::Instance())
        input->SetClickToMove(Store()->GetBool(CLICK_TO_MOVE_STORE_KEY, false));
}
