#pragma once
// A speech bubble beside a player's character showing that player's latest chat message for
// 3.25 s between a 0.25 s fade in and out; reused for the player's later messages.
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Vector3.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/TextRenderer.h"
#include "platform/tween/Sequence.h"

class HUDChatMessageBubble : public engine::Component {
public:
    static constexpr size_t MAX_LENGTH = 65;
    static constexpr int MAX_LINES = 4;

    virtual void Init();
    void SetMessage(const std::string& message);
    void SetDirectionAndOffsset(float offset, float direction);
    void Animate();
    virtual void KillAnimation();
    void OnAnimationEnd();
    const std::string& Message() const;

    bool initialized = false;
    bool isDirty = false;
    float animDuration = 3.25f;
    float messageOffset = 0.0f;
    float messageDirection = 1.0f;
    engine::Ref<render::TextRenderer> messageText;
    engine::Ref<render::SpriteRenderer> bubbleRender;
    tween::SequencePtr animationSequence;
    engine::Vector3 bubbleInitialPosition;

protected:
    void OnUpdate() override;
    // The per-frame layout step.
    virtual void UpdateLayout();
    virtual tween::SequencePtr GetAnimatioSequence();
};
