/*
 * Adds a cable stage to the colour-key widget, which supplies the counter and the key row. The
 * tray and the sounds are each started and killed by their own pair of steps, and powerLevel links
 * the counter to sound and glow.
 */
#pragma once
// The reactor sequence: colour keys raise the reactor's power (hum and glow), then the power
// cables are plugged into their sockets.
#include <string>
#include <vector>

#include "minigames/colorkeys/ColorKeysTaskWidget.h"
#include "minigames/colorkeys/HUDColorCable.h"
#include "platform/audio/AudioSource.h"
#include "platform/tween/Sequence.h"

class ReactorSequenceTaskWidget : public ColorKeysTaskWidget {
public:
    engine::Ref<ui::RectTransform> keysTray;
    std::vector<engine::Ref<HUDColorCable>> cables;
    std::string cableConectionsSFX;
    // Indexed by powerLevel. Entry 0 is a format whose {0} takes a random number; the later
    // entries are looped as they stand.
    std::vector<std::string> powerSFXs;
    std::string onCompleteSFX;
    engine::Ref<engine::GameObject> vfxParent;
    // Cable connections needed after maxValue; more than the cables can report would keep the task
    // from completing.
    int extraSteps = 2;
    int powerLevel = 0;
    engine::Vector2 keysParentInitialPosition;
    tween::SequencePtr traySequence;
    engine::Ref<audio::AudioSource> powerAudioSource;
    engine::RoutineHandle randomSFXLoopRoutine;
    engine::Ref<engine::GameObject> currentActivatedVFX;

    void ResetTask() override;
    void CheckVictoryCondition() override;
    void KillPowerSFX();
    void OpenKeysTray();
    void CloseKeysTray();
    bool IsCrackling() const { return crackling_; }

protected:
    void OnSetup() override;
    void OnClose() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    engine::Routine CrackleLoop();
    void KillTray();
    float RowWidth() const;
    // True from the start of CrackleLoop until it ends or is stopped, which keeps a second loop
    // from starting.
    bool crackling_ = false;
};
