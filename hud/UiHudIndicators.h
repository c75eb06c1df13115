#pragma once
// The seeker's hearing in hide and seek: each footstep of another player within the hearing
// radius flashes an indicator near the screen centre, toward the sound, fainter further away.
#include <cstdint>
#include <deque>
#include <map>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/ui/RectTransform.h"

class UiHudIndicatorAudio;
struct GameStateUpdatedEvent;
struct LocalAudioAtPositionEvent;
namespace render {
class Camera;
}

class UiHudIndicators : public engine::Component {
public:
    static constexpr float MIN_DISTANCE = 12.0f;
    static constexpr float DISTANCE = 17.0f;
    static constexpr float TICK_EACH = 0.68f;
    static constexpr float SCREEN_RADIUS = 0.12f;
    static constexpr const char* kIndicator = "Prefabs/UI/HUD/Indicators/IndicatorAudio";

    UiHudIndicatorAudio* GetHudIndicator();
    void OnLocalAudioAtPosition(const LocalAudioAtPositionEvent& e);
    void OnGameStateUpdated(const GameStateUpdatedEvent& e);

    engine::Ref<ui::RectTransform> audioRect;
    engine::Ref<render::Camera> mainCamera;
    std::deque<engine::Ref<UiHudIndicatorAudio>> poolIndicators;
    std::map<uint8_t, engine::Ref<UiHudIndicatorAudio>> playerAudioIndicators;
    bool isTurncloakAndInGame = false;

protected:
    void OnStart() override;
    void OnUpdate() override;
    void OnDestroy() override;
};
