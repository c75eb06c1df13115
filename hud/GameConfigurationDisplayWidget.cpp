/*
 * Shows the running match's settings as rows of name and option text, without a way to change
 * them. The option lists are copied from the data service once at init, while the values are read
 * from the current GameRunner on each refresh. A refresh runs at init if a runner exists and again
 * on every GameConfigUpdatedEvent: it picks the mode's list, hides all rows, then fills one row
 * per entry.
 */
#include "hud/GameConfigurationDisplayWidget.h"

#include "core/EventManager.h"
#include "core/data/DataService.h"
#include "core/serialization/JsonEnum.h"
#include "hud/GameSettingValues.h"
#include "match/GameRunnerEvents.h"

void GameConfigurationDisplayWidget::OnInit() {
    UIComponent::OnInit();
    if (Singleton<DataService>::HasInstance())
        if (auto* data = DataService::Instance(); data && data->GetGameConfigurations())
            gameConfigurationsData = *data->GetGameConfigurations();
    // Rows assigned beforehand are kept; the children are searched when there are none.
    if (gameSettingDisplayEntries.empty())
        if (engine::Transform* parent = gameSettingsEntriesParent.Get())
            for (auto* row : parent->GetGameObject().GetComponentsInChildren<HUDGameSettingDisplayEntry>(true))
                gameSettingDisplayEntries.emplace_back(row);
    if (auto* events = EventManager::Instance())
        events->AddListener(this, &GameConfigurationDisplayWidget::OnConfigUpdated);
    // A runner that already exists may have no update event coming, so the rows are filled at
    // once.
    if (GameRunner::Current()) {
        InitializeValues();
        SetConfigurationsAndUpdate();
    }
}

void GameConfigurationDisplayWidget::OnDestroy() {
    UIComponent::OnDestroy();
    if (!Singleton<EventManager>::HasInstance()) return;
    if (auto* events = EventManager::Instance())
        events->RemoveListener(this, &GameConfigurationDisplayWidget::OnConfigUpdated);
}

void GameConfigurationDisplayWidget::InitializeValues() {
    if (GameRunner* runner = GameRunner::Current()) currentConfigurations = runner->settings;
}

void GameConfigurationDisplayWidget::DisableAllEntries() {
    for (auto& ref : gameSettingDisplayEntries)
        if (HUDGameSettingDisplayEntry* row = ref.Get()) {
            row->GetGameObject().SetActive(false);
            row->SetValue("", "");
        }
}

void GameConfigurationDisplayWidget::SetConfigurationsAndUpdate() {
    GameRunner* runner = GameRunner::Current();
    if (!runner || gameSettingDisplayEntries.empty()) return;
    currentConfigurations = runner->settings;
    currentConfigurationsData = GameSettingValues::ListFor(gameConfigurationsData, currentConfigurations.mode);
    // Clearing every row first keeps a shorter list from leaving old ones behind: going from 8
    // settings to 5 leaves rows 5 to 7 hidden.
    DisableAllEntries();
    for (size_t k = 0; k < currentConfigurationsData.size() && k < gameSettingDisplayEntries.size(); ++k) {
        HUDGameSettingDisplayEntry* row = gameSettingDisplayEntries[k].Get();
        // Row k belongs to entry k, so a missing row drops its setting and does not shift the
        // later ones.
        if (!row) continue;
        const GameConfigurationData& entry = currentConfigurationsData[k];
        // RequiredPlayers is not editable and shows its name with an empty value; so does a
        // setting whose value matches no option.
        row->SetValue(
            std::string(EnumName(entry.type)),
            GameSettingValues::IsEditable(entry.type)
                ? GameSettingValues::MatchingKey(entry, GameSettingValues::Get(currentConfigurations, entry.type))
                : std::string());
        row->GetGameObject().SetActive(true);
    }
}

void GameConfigurationDisplayWidget::OnConfigUpdated(const GameConfigUpdatedEvent&) { SetConfigurationsAndUpdate(); }

void GameConfigurationDisplayWidget::OnTriggerToggleWidget() {
    if (IsVisible())
        Hide(false);
    else
        Show(false);
}
