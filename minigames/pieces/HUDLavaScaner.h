#pragma once
// The scanner head of the lava analysis: a laser that grows from the left when a scan starts and
// shrinks to the right when it stops, and a head sweeping down and back while scanning.
#include "platform/audio/AudioSource.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Vector2.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

class HUDLavaScaner : public engine::Component {
public:
    static constexpr const char* SCANING = "Sounds/SFX/Minigames/Spaceship/SFX_LavaScanLoop";

    float scanerUpDownDuration = 3;
    float scanerUpDownDistance = 137;
    bool isInitialized = false;
    engine::Vector2 scanerInitialPosition{};
    engine::Ref<audio::AudioSource> scaningLoop;
    engine::Ref<ui::Image> scanLaserImage;
    engine::Ref<ui::RectTransform> scanerRect;
    tween::TweenPtr scanLaser;
    tween::TweenPtr scanMovement;

    void Initialize();
    void StartScan();
    void StopScan();
    // A scan already running when the game reopens: full laser, sound again, head untouched.
    void ScanerOn();
    void ResetScanner();
    void ResetScannerPosition();
    void TryKillScanLaser();
    void TryKillScanerMovement();
    void TryKillScanLoop();

protected:
    void OnCreate() override { Initialize(); }
    void OnDisable() override;

private:
    void RestartLoop();
    void ClearOnKill(const tween::TweenPtr& t, tween::TweenPtr HUDLavaScaner::*field);
};
