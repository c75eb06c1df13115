/*
 * Turns a setting's options into a list of keys and steps through it in a circle. Initialize fills
 * the list and finds the current value in it; the arrows then go through StepTo, which updates
 * index, value and label together and reports the choice. TurncloakCountSelector replaces only the
 * stepping, to pass over options the lobby does not allow.
 */
#include "hud/ConfigurationsSelector.h"

#include "core/localization/LocalizationService.h"
#include "core/serialization/JsonEnum.h"
#include "hud/GameSettingValues.h"
#include "match/GameRunner.h"

void ConfigurationsSelector::Initialize(const GameConfigurationData* configuration, const nlohmann::json& value,
                                        OnSelected selected) {
    if (!configuration || value.is_null() || !configuration->options.is_object()) return;
    gameConfiguration = *configuration;
    hasConfiguration_ = true;
    data.clear();
    for (auto it = gameConfiguration.options.begin(); it != gameConfiguration.options.end(); ++it)
        data.push_back(it.key());
    onSelected = std::move(selected);
    if (ui::Text* title = titleText.Get()) title->SetText(TranslateOrKey(EnumName(gameConfiguration.type)));
    // Values are compared by their text form, so the incoming value and the option need not be
    // stored the same way.
    const std::string wanted = GameSettingValues::Text(value);
    int found = -1;
    for (int i = 0; i < static_cast<int>(data.size()); ++i)
        if (GameSettingValues::Text(OptionValue(i)) == wanted) {
            found = i;
            break;
        }
    if (found >= 0) {
        currentSelectorIndex = found;
        currentValue = value;
    } else {
        // A value that is not among the options falls back to the first one, and the listener is
        // told because the setting really changes. A value that was found is not reported.
        currentSelectorIndex = 0;
        currentValue = OptionValue(0);
        if (onSelected && !data.empty()) onSelected(gameConfiguration.type, currentValue);
    }
    if (ui::Text* label = valueText.Get())
        label->SetText(data.empty() ? std::string() : TranslateOrKey(data[currentSelectorIndex]));
}

// An index outside the list gives a JSON null, which is what Initialize stores when there are no
// options.
nlohmann::json ConfigurationsSelector::OptionValue(int index) const {
    if (index < 0 || index >= static_cast<int>(data.size())) return nullptr;
    return nlohmann::json(gameConfiguration.options.at(data[index]));
}

// The index must already lie within data; the callers wrap it first. The listener runs last, when
// the row already shows the new choice.
void ConfigurationsSelector::StepTo(int index) {
    if (data.empty()) return;
    currentSelectorIndex = index;
    currentValue = OptionValue(index);
    if (ui::Text* label = valueText.Get()) label->SetText(TranslateOrKey(data[index]));
    if (onSelected) onSelected(gameConfiguration.type, currentValue);
}

void ConfigurationsSelector::OnTriggerLeftButton() { DecreaseSelectorIndex(); }
void ConfigurationsSelector::OnTriggerRightButton() { IncreaseSelectorIndex(); }

void ConfigurationsSelector::DecreaseSelectorIndex() {
    const int n = static_cast<int>(data.size());
    if (n == 0) return;
    // Wraps at the start: with 3 options, index 0 goes to 2.
    StepTo(currentSelectorIndex <= 0 ? n - 1 : currentSelectorIndex - 1);
}

void ConfigurationsSelector::IncreaseSelectorIndex() {
    const int n = static_cast<int>(data.size());
    if (n == 0) return;
    StepTo(currentSelectorIndex >= n - 1 ? 0 : currentSelectorIndex + 1);
}

// Non-numeric options fail too. Step applies this test when the lobby is not private.
bool TurncloakCountSelector::IsValidIndexForPrivateLobby(int index) const {
    const nlohmann::json v = OptionValue(index);
    return v.is_number() && v.get<double>() < 3;
}

void TurncloakCountSelector::DecreaseSelectorIndex() { Step(-1); }
void TurncloakCountSelector::IncreaseSelectorIndex() { Step(1); }

void TurncloakCountSelector::Step(int direction) {
    const int n = static_cast<int>(data.size());
    if (n == 0) return;
    GameRunner* runner = GameRunner::Current();
    // Without a runner nothing is skipped, nor for a row of another setting type.
    const bool skip =
        gameConfiguration.type == GameRunnerConfiguration::TurncloakCount && runner && !runner->IsPrivateLobby();
    int index = currentSelectorIndex;
    for (int tries = 0; tries < n; ++tries) {
        // Adding n keeps the remainder from going negative: from index 0 of 4, a step of -1 gives
        // 3. The nth try returns to the starting index, so if that is the only valid one it is
        // selected and reported again.
        index = (index + direction + n) % n;
        if (!skip || IsValidIndexForPrivateLobby(index)) {
            StepTo(index);
            return;
        }
    }
    // No option below 3: the choice stays.
}
