#pragma once
// The read-only summary of the match settings the server accepted, one row per setting of the
// current mode.
#include <vector>

#include "core/data/GameConfigurationsData.h"
#include "hud/HUDGameSettingDisplayEntry.h"
#include "match/GameRunner.h"
#include "ui/UIComponent.h"

struct GameConfigUpdatedEvent;

class GameConfigurationDisplayWidget : public UIComponent {
public:
    void OnInit() override;
    void InitializeValues();
    void SetConfigurationsAndUpdate();
    void DisableAllEntries();
    void OnTriggerToggleWidget();

    GameConfigurationsData gameConfigurationsData;
    std::vector<GameConfigurationData> currentConfigurationsData;
    GameRunnerSettings currentConfigurations;
    engine::Ref<engine::Transform> gameSettingsEntriesParent;
    std::vector<engine::Ref<HUDGameSettingDisplayEntry>> gameSettingDisplayEntries;

protected:
    void OnDestroy() override;

private:
    void OnConfigUpdated(const GameConfigUpdatedEvent& e);
};
