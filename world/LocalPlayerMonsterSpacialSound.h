#pragma once
// Hide and seek, for a crew member: a heartbeat that rises in pitch and volume as the monster
// nears, and the monster's breathing played from its position, moved onto the listener's own
// section of the map when the two are in different sections.
#include <memory>
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Transform.h"
#include "platform/engine/Vector3.h"

class GamePlayer;
struct DataMap;
namespace audio {
class AudioSource;
}

class LocalPlayerMonsterSpacialSound : public engine::Component {
public:
    static constexpr float BREATH_VOLUME_BASE = 0.6f;
    static constexpr float kSmoothTime = 0.2f;
    static constexpr float kBreathJumpSqrDistance = 50;
    static constexpr float kNoCameraHeight = 20;

    float maxSqrDistance = 50;
    float minSqrDistance = 50;
    float closePitch = 2;
    float farPitch = 0.4f;
    float minBreathRange = 0.2f;
    // The loops' clips (template values).
    std::string heartbeatClip;
    std::string breathClip;
    engine::Ref<audio::AudioSource> heartbeatSource;
    engine::Ref<audio::AudioSource> breathCloseSource;
    engine::Ref<GamePlayer> alienPlayer;
    engine::Ref<engine::Transform> alienTransform;
    engine::Ref<engine::Transform> cam;
    float targetPitch = 1, currentPitch = 1, smoothVelPitch = 0;
    float targetVolume = 1, currentVolume = 1, smoothVelVolume = 0;
    engine::Vector3 targetPosition, currentPosition, smoothVelPosition;
    std::shared_ptr<const DataMap> mapData;

    // Takes the first Turncloak of the runner's players as the monster, the camera and the map.
    void Init();
    engine::Transform* GetCamTransform();
    static float CubicEaseOut(float t, float b, float c, float d);
    // The aim moved from the monster's section onto the listener's.
    engine::Vector3 GetCustomSpacialPosition(engine::Vector3 target, engine::Vector3 player) const;
    GamePlayer* Monster() const { return alienPlayer.Get(); }

protected:
    void OnUpdate() override;

private:
    void Heartbeat();
    void Breath();
};
