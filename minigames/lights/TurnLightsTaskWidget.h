#pragma once
// A row of light switches in a shuffled on/off pattern; every switch on completes the step and
// closes the widget at once.
#include <string>
#include <vector>

#include "minigames/pieces/HUDLightSwitch.h"
#include "platform/engine/Ref.h"
#include "tasks/LocalTaskWidget.h"

class TurnLightsTaskWidget : public LocalTaskWidget {
public:
    std::vector<engine::Ref<HUDLightSwitch>> switches;
    std::string stepSFX = "Sounds/SFX/Minigames/Mansion/SFX_StepCompleteHaunted";
    std::vector<bool> switchesStatus{false, true, false, false};

    void ResetTask();
    void OnSwitchOn();

protected:
    void OnInit() override;
    void OnOpen() override;
    void OnDestroy() override;

private:
    std::vector<int> listeners_;
};
