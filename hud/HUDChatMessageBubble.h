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
    static constexpr size_t MAX_VISIBLE_CHARACTERS = 66;
    // Characters a line of the bubble holds before it wraps at a space.
    static constexpr size_t LINE_CHARACTERS = 22;
    static constexpr float SUB_MESH_BASE_OFFSET = -4.4f;

    // The first count characters (code points) of text, never splitting one.
    static std::string FirstCharacters(const std::string& text, size_t count);
    // Wrapped at spaces into lines of lineCharacters, at most maxLines lines and maxVisible
    // characters shown; what does not fit is not drawn.
    static std::string VisibleText(const std::string& text, size_t lineCharacters, int maxLines, size_t maxVisible);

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
    // The text's first child's renderer (its sub-mesh), when it has one; it sizes the bubble.
    engine::Ref<render::Renderer> subMeshRenderer;
    engine::Ref<render::SpriteRenderer> bubbleRender;
    tween::SequencePtr animationSequence;
    engine::Vector3 bubbleInitialPosition;

protected:
    void OnUpdate() override;
    // The per-frame layout step.
    virtual void UpdateLayout();
    virtual tween::SequencePtr GetAnimatioSequence();
    // Steps shared by both bubbles: finds the text's sub-mesh and gives it depth sorting.
    void TakeSubMesh();
    // Destroys the sub-mesh object that carries the depth sorting, when there is one.
    void DropSubMesh();
};
