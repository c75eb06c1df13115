#pragma once
// One row of the settings summary: a title and the chosen option, both translated.
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/ui/Text.h"

class HUDGameSettingDisplayEntry : public engine::Component {
public:
    // Finds the "Title" and "Value" labels once.
    void Initialize();
    void SetValue(const std::string& gameSettingTitle, const std::string& gameSettingValue);

    engine::Ref<ui::Text> gameSettingTitleText;
    engine::Ref<ui::Text> gameSettingValueText;
    bool isInitialized = false;
};
