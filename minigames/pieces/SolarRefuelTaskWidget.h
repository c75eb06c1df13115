#pragma once
// Slide a panel in front of a target and keep it there until the bar is full; while aligned the
// bar rises with a fill loop, otherwise it drains at the same speed. Base of the other
// alignment games (rock machine, umbrella).
#include <string>

#include "minigames/pieces/HUDSolarPanel.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/Ref.h"
#include "platform/ui/Image.h"
#include "tasks/LocalTaskWidget.h"

class SolarRefuelTaskWidget : public LocalTaskWidget {
public:
    engine::Ref<HUDSolarPanel> solarPanel;
    bool alreadyFilled = false;
    float fillTreshold = 60;
    float fillSpeed = 0.3f;
    float targetFillValue = 0;
    int fillMultiplier = -1;
    engine::Ref<ui::Image> fill;
    std::string FILLING_SFX = "Sounds/SFX/SFX_SolarPanelFill";
    engine::Ref<audio::AudioSource> fillingAudioSource;

    virtual void UpdateFill();
    virtual void OnCompletedTask();
    virtual void ResetTask();

protected:
    void OnSetup() override;
    void OnOpen() override;
    void OnUpdate() override;
    void OnClose() override;
    void OnDisable() override;
    void OnDestroy() override;
    void StopFillSound();
};
