#pragma once
// A screw held down until it drops: it turns while held and reports start, progress, release
// and completion; the hold must last timeToUnscrew in one go.
#include "minigames/pieces/ListenerList.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Vector3.h"
#include "tasks/pieces/ImageHighligter.h"
#include "ui/buttons/ButtonHoldHelper.h"
#include "ui/tweens/GraphicFader.h"

class CrashedSateliteScrew : public engine::Component {
public:
    static constexpr const char* kTurnLoop = "Sounds/SFX/Minigames/Spaceship/SFX_DissassemblyScrewTurnLoop";
    static constexpr const char* kDropSound = "Sounds/SFX/Minigames/Spaceship/SFX_DissassemblyScrewDrop";

    ListenerList<CrashedSateliteScrew&> onStartScrew, onScrew, onReleaseScrew, onScrewComplete;
    float screwRotationStep = 45;  // degrees per second
    bool canScrew = true;
    bool isInitialized = false;
    float screwProgress = 0;  // seconds held
    float timeToUnscrew = 0;  // seconds needed
    engine::Vector3 initialScrewRotation;
    engine::Ref<audio::AudioSource> unScrewingLoop;
    engine::Ref<ButtonHoldHelper> holdComponent;
    engine::Ref<ImageHighligter> highlighterComponent;
    engine::Ref<GraphicFader> screw;  // "ScrewSprite"

    void Initialize();
    void ResetScrew();
    void Highlight(bool on);
    void FadeOut();
    void PlayUnScrewingLoop();
    void TryKillUnScrewingLoop();
    float GetCurrentScrewProgress() const { return timeToUnscrew > 0 ? screwProgress / timeToUnscrew : 1; }
    void SetCanScrew(bool value) { canScrew = value; }
    void SetTimeToUnScrew(float value) { timeToUnscrew = value; }

protected:
    void OnCreate() override { Initialize(); }
    void OnDisable() override { TryKillUnScrewingLoop(); }
    void OnDestroy() override;

private:
    void OnStartHold();
    void OnHold();
    void OnHoldRelease();
    int startListener_ = -1, holdListener_ = -1, releaseListener_ = -1;
};
