/*
 * Keeps the whole state of one round: the wanted pattern, the lists it is checked against, the
 * lever reading and the hold timer. The lever, colours and threshold are given by the code that
 * builds the widget, while the lists, bar and particles are found among its descendants in
 * OnSetup. The drag and completion flags decide what a frame update or a release of the lever
 * does.
 */
#pragma once
// Set every breaker switch to the state its colour hint asks for, then pull the freed lever down
// and hold it while the power bar fills.
#include <vector>

#include "minigames/pieces/HUDElectricBoxLever.h"
#include "minigames/pieces/HUDElectricBoxSwitch.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/Color.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"
#include "platform/ui/Image.h"
#include "tasks/LocalTaskWidget.h"

class ElectricBoxTaskWidget : public LocalTaskWidget {
public:
    static constexpr const char* kMiddleSound = "Sounds/SFX/SFX_BreakerBoxMiddle";
    static constexpr const char* kElectricityLoop = "Sounds/SFX/SFX_ElectricityLoop";
    static constexpr const char* kFillLoop = "Sounds/SFX/SFX_BreakerBoxFillLoop";
    // {0} is filled with 1 or 2.
    static constexpr const char* kLeverSound = "Sounds/SFX/SFX_Lever{0}";
    static constexpr const char* kPowerRestored = "Sounds/SFX/SFX_PowerRestored";

    engine::Ref<HUDElectricBoxLever> lever;
    // Degrees, compared with LeverAngle: at or below it the timer runs.
    float leverRotationTreshold = 0;
    engine::Color switchOnStateColor = engine::Color::White();
    engine::Color switchOffStateColor = engine::Color::Black();
    // True while the lever is held; otherwise OnUpdate stops after its base call.
    bool canCheckLeverPosition = false;
    float tempAngleCheck = 0, lastAngleChecked = 0;
    bool isCompleted = false;
    engine::Ref<ui::Image> progressFillImage;
    // Entry i is the state wanted from switches[i] and shown by switchColorHints[i].
    std::vector<bool> switchesPattern;
    std::vector<engine::Ref<HUDElectricBoxSwitch>> switches;
    std::vector<engine::Ref<ui::Image>> switchColorHints;
    // Seconds past the threshold needed within one grab.
    float timeRequired = 2;
    float timer = 0;
    bool isVibrating = false;
    engine::Ref<audio::AudioSource> loopSource, fillLoopSource;
    engine::Ref<engine::GameObject> electricParticles;

    void ResetTask();
    void CheckSwitchesCompletedCondition();
    void SetCanCheckLever(bool held);
    void TaskCompleted();
    void TryKillLoopSFX();
    // The lever's local angle in (-180, 180].
    float LeverAngle() const;

protected:
    void OnSetup() override;
    void OnOpen() override;
    void OnUpdate() override;
    void OnClose() override;
    void OnDisable() override { TryKillLoopSFX(); }
    void OnDestroy() override;

private:
    void Sparks(bool on);
    void StopVibration();
    void PauseLoops();
    size_t Count() const;
    // Handle of the lever's drag subscription, handed back in OnDestroy.
    int dragListener_ = -1;
};
