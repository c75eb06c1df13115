#pragma once
// The rod in a character's hand: the line from the rod tip to the hook, the hook's flight on a
// cast, the line's sag, the splash and bite effects and the rod's own animator states.
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Routine.h"
#include "platform/engine/Vector3.h"

class GamePlayer;
namespace animation {
class Animator;
}
namespace audio {
class AudioSource;
}
namespace render {
class LineRenderer;
}

class LocalPlayerRod : public engine::Component {
public:
    static constexpr int LINE_SEGMENTS = 12;
    // The hook's local scale; the rod templates are built at scale 1.
    static constexpr float kHookLocalScale = 1.0f;
    static constexpr const char* kHookSplash = "Prefabs/VFX/Fishing/HookSplash";
    static constexpr const char* kFishSplash = "Prefabs/VFX/Fishing/FishSplash";
    static constexpr const char* kExclamationMark = "Prefabs/VFX/Fishing/ExclamationMark";
    static constexpr const char* kSweatDrops = "Prefabs/VFX/Fishing/SweatDrops";
    static constexpr const char* kSplashSound = "Sounds/SFX/SFX_RodSplash";
    static constexpr const char* kBiteSound = "Sounds/SFX/SFX_FishBite";

    engine::Ref<engine::Transform> rodHook;
    engine::Ref<engine::Transform> hookObject;
    engine::Ref<engine::Transform> hookRestTransform;
    engine::Ref<render::LineRenderer> rodLine;
    engine::Ref<animation::Animator> rodAnimator;
    engine::Ref<audio::AudioSource> rodAudioSource;
    engine::Ref<engine::GameObject> hookVFX;
    engine::Ref<engine::GameObject> fishBaitedVFX;
    engine::Ref<engine::GameObject> playerSurpriseBaitVFX;
    engine::Ref<engine::GameObject> playerSweatVFX;
    bool rodLineInLake = false;
    float rodLineTension = 5;
    engine::Vector3 lastFishingPosition;
    engine::RoutineHandle lineCoroutine;
    engine::Vector3 offset;

    void CreateFishingLine();
    void TriggerRodLineUpdate(GamePlayer* player);
    void OnRodCast(bool strength);
    void OnReleaseRod(bool isLocalPlayer);
    void OnFishBaited(GamePlayer* player);
    void OnFishHooked(GamePlayer* player);
    void OnFishCatched(bool status);
    void OnFishEscaping(bool status);
    void OnPlayerMoving(bool isMoving);
    void SetTargetOffset(engine::Vector3 value) { offset = value; }
    engine::Vector3 GetFishingPostition() const { return lastFishingPosition; }
    // Tension of the line's catenary at elapsed / flight time.
    static float GetRodTension(float animationRatio);
    void Reset();

protected:
    void OnCreate() override;
    void OnDestroy() override;

private:
    engine::Routine UpdateLineRenderer(engine::Ref<GamePlayer> player);
    void StopSound();
};
