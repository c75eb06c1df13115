/*
 * Ties the region and language dropdowns to stored choices and to the online services. A pick
 * travels from the dropdown listener to UpdateRegion or UpdateLanguage, which checks the row,
 * stores its key and calls ApplyMatchmakingSettings. That method reads both choices back from
 * storage and hands them to ApiService and, when connected, to LiveService. Storage is therefore
 * the shared state, and a key has to be stored before it can be applied.
 */
#include "frontend/SettingsMenuWidget.h"

#include "core/StorageManager.h"
#include "core/TimeManager.h"
#include "online/ApiService.h"
#include "online/LiveService.h"

void SettingsMenuWidget::OnInit() {
    SettingsWidget::OnInit();
    // The listeners capture a Ref and test Get() on each call, because a raw this would dangle if
    // the dropdown's event outlived the widget.
    engine::Ref<SettingsMenuWidget> self(this);
    if (ui::Dropdown* d = regionDropdown.Get())
        d->onValueChanged.AddListener([self](int v) {
            if (SettingsMenuWidget* w = self.Get()) w->UpdateRegion(v);
        });
    if (ui::Dropdown* d = languageDropdown.Get())
        d->onValueChanged.AddListener([self](int v) {
            if (SettingsMenuWidget* w = self.Get()) w->UpdateLanguage(v);
        });
    // The listeners are attached before this fill, so a change event raised by it reaches
    // UpdateRegion and UpdateLanguage.
    FillMatchmaking(true);
    ApplyMatchmakingSettings();
}

void SettingsMenuWidget::FillMatchmaking(bool notify) {
    ApiService* api = ApiService::Instance();
    StorageManager* store = StorageManager::Instance();
    if (!api || !store) return;
    // The stored key selects the row, with the service's current region as the fallback when
    // nothing has been stored yet.
    if (ui::Dropdown* d = regionDropdown.Get())
        FillTranslatedTable(*d, api->GetSupportedRegions(), store->GetString(REGION_STORE_KEY, api->GetRegion()), false,
                            notify);
    if (ui::Dropdown* d = languageDropdown.Get())
        FillTranslatedTable(*d, api->GetSupportedLanguages(), store->GetString(LANGUAGE_STORE_KEY, api->GetLanguage()),
                            false, notify);
}

void SettingsMenuWidget::ChangeLanguageLabels(const LocalizationLanguageChangeEvent* e) {
    SettingsWidget::ChangeLanguageLabels(e);
    UseLocalizedFont(regionDropdown.Get());
    UseLocalizedFont(languageDropdown.Get());
    // Rows hold translated text, so they are rebuilt after a language change; the selection comes
    // from storage again.
    FillMatchmaking(true);
}

void SettingsMenuWidget::UpdateRegion(int dropdownValue) {
    ApiService* api = ApiService::Instance();
    if (!api) return;
    const auto& table = api->GetSupportedRegions();
    // The dropdown value is used as an index into the supported table, so rows must keep the
    // table's order. With 3 regions, values 0 to 2 pass, while -1 and 3 are ignored.
    if (dropdownValue < 0 || dropdownValue >= static_cast<int>(table.size())) return;
    const std::string& key = table[static_cast<size_t>(dropdownValue)].first;
    if (key.empty()) return;
    StorageManager::Instance()->SetString(REGION_STORE_KEY, key);
    ApplyMatchmakingSettings();
}

void SettingsMenuWidget::UpdateLanguage(int dropdownValue) {
    ApiService* api = ApiService::Instance();
    if (!api) return;
    const auto& table = api->GetSupportedLanguages();
    if (dropdownValue < 0 || dropdownValue >= static_cast<int>(table.size())) return;
    const std::string& key = table[static_cast<size_t>(dropdownValue)].first;
    if (key.empty()) return;
    StorageManager::Instance()->SetString(LANGUAGE_STORE_KEY, key);
    ApplyMatchmakingSettings();
}

// Sends both settings whichever one changed, so a new region also sends the current language
// again.
void SettingsMenuWidget::ApplyMatchmakingSettings() {
    ApiService* api = ApiService::Instance();
    StorageManager* store = StorageManager::Instance();
    if (!store) return;
    const std::string region = store->GetString(REGION_STORE_KEY, api ? api->GetRegion() : std::string());
    const std::string language = store->GetString(LANGUAGE_STORE_KEY, api ? api->GetLanguage() : std::string());
    // HasInstance is asked first, so Instance is not called for a live service that does not
    // exist.
    LiveService* live = Singleton<LiveService>::HasInstance() ? LiveService::Instance() : nullptr;
    const bool connected = live && live->IsConnected();
    // An empty key means neither storage nor the service offered a region, so the current one is
    // left alone.
    if (!region.empty()) {
        if (api) api->SetRegion(region);
        if (connected) live->SetRegion(region);
    }
    if (!language.empty()) {
        if (api) api->SetLanguage(language);
        if (connected) live->SetLanguage(language);
    }
}

void SettingsMenuWidget::Show(bool skipAnimation) {
    SettingsWidget::Show(skipAnimation);
    // The layout group is on just long enough to arrange the content; the deferred call below
    // switches it off again. The callback checks the widget and the layout anew, since either may
    // be gone by then.
    if (ui::VerticalLayoutGroup* layout = contentLayout.Get()) layout->SetEnabled(true);
    if (UIComponent* social = socialNeworkButtons.Get()) social->Show(skipAnimation);
    engine::Ref<SettingsMenuWidget> self(this);
    if (TimeManager* time = TimeManager::Instance()) {
        time->Defer([self] {
            if (SettingsMenuWidget* w = self.Get())
                if (ui::VerticalLayoutGroup* layout = w->contentLayout.Get()) layout->SetEnabled(false);
        });
    }
}

void SettingsMenuWidget::Hide(bool skipAnimation) {
    SettingsWidget::Hide(skipAnimation);
    if (UIComponent* social = socialNeworkButtons.Get()) social->Hide(skipAnimation);
}
