#pragma once
// One row of the match settings editor: the setting's title, its current choice and two arrows
// stepping through the setting's options.
#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/data/GameConfigurationsData.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/ui/Text.h"

class ConfigurationsSelector : public engine::Component {
public:
    using OnSelected = std::function<void(GameRunnerConfiguration, const nlohmann::json&)>;

    // Without a configuration or a value nothing changes.
    void Initialize(const GameConfigurationData* configuration, const nlohmann::json& currentValue,
                    OnSelected onSelected);
    void OnTriggerLeftButton();
    void OnTriggerRightButton();
    virtual void DecreaseSelectorIndex();
    virtual void IncreaseSelectorIndex();
    bool HasConfiguration() const { return hasConfiguration_; }

    int32_t currentSelectorIndex = 0;
    std::vector<std::string> data;
    GameConfigurationData gameConfiguration;
    nlohmann::json currentValue;
    engine::Ref<ui::Text> titleText;
    engine::Ref<ui::Text> valueText;
    OnSelected onSelected;

protected:
    nlohmann::json OptionValue(int index) const;
    void StepTo(int index);

private:
    bool hasConfiguration_ = false;
};

// The Turncloak count row: a public lobby skips the counts of 3 and more.
class TurncloakCountSelector : public ConfigurationsSelector {
public:
    void DecreaseSelectorIndex() override;
    void IncreaseSelectorIndex() override;
    bool IsValidIndexForPrivateLobby(int index) const;

private:
    void Step(int direction);
};
