#pragma once
// Repair: turn every camera's knob onto its hidden focus mark. All cameras focused hold the
// repair; opened by a task step, that completes the step.
#include <vector>

#include "minigames/focuscameras/HUDCameraFocus.h"
#include "platform/engine/Ref.h"
#include "tasks/LocalTaskSabotageWidget.h"

class FocusCamerasTaskWidget : public LocalTaskSabotageWidget {
public:
    std::vector<engine::Ref<HUDCameraFocus>> camerasKnobs;
    float rotationAudioStep = 22.5f;
    int focusedCamerasCount = 0;

    void SetRandomRotations();

protected:
    void OnSetup() override;
    void OnOpen() override;
    void OnDestroy() override;

private:
    void OnFocused();
    std::vector<int> listeners_;
};
