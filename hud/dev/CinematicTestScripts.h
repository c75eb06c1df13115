#pragma once
// Developer tools that raise the events behind the cinematics; nothing in a match creates them.
#include <vector>

#include "core/GameEvent.h"
#include "match/MatchTypes.h"
#include "platform/animation/Animator.h"
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"
#include "platform/render/PropertyBag.h"
#include "platform/render/Renderer.h"
#include "platform/tween/Tween.h"

struct MatchWidgetTestEvent : GameEvent {
    int amount = 0;
};

// Left Shift + K: the local player murders itself; Left Shift + L: the same as an abduction.
class TestCinematicTrigger : public engine::Component {
protected:
    void OnUpdate() override;
};

class TestWidget : public engine::Component {
public:
    void TestMurder(GameMurderType type);
    void TestMeetingCall();
    void TestPlayerEjected(int) {}
    void TestMatchStart(int amount);
    void TestFishingMinigame(uint8_t fishId, float fishWeight);

protected:
    void OnStart() override;
    void OnUpdate() override;
};

// T plays a death on the renderers under `parent`: the killed trigger, the tomb, and the ghost,
// alpha and transparency fades.
class DeathAnimTest : public engine::Component {
public:
    engine::Ref<engine::GameObject> parent;
    engine::Ref<animation::Animator> targetAnimator;
    engine::Ref<engine::GameObject> tomb;
    void PlayDeath();

protected:
    void OnStart() override;
    void OnUpdate() override;

private:
    void Write(const char* name, float value);
    std::vector<engine::Ref<render::Renderer>> renderers_;
    render::MaterialPropertyBlock block_;
    tween::TweenPtr sequence_;
};
