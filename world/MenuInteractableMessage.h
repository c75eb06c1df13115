#pragma once
// The floating prompt beside a menu interactable: pops in while the object is the avatar's
// target and shrinks away otherwise.
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Vector3.h"
#include "platform/tween/Sequence.h"

namespace render {
class TextRenderer;
}
class InteractableObject;
class InteractableActor;

class MenuInteractableMessage : public engine::Component {
public:
    static constexpr float kShowSeconds = 0.14f;
    static constexpr float kHideSeconds = 0.3f;

    engine::Ref<render::TextRenderer> promptText;
    std::string message;
    bool isInitialized = false;
    tween::SequencePtr showSequence;
    tween::SequencePtr hideSequence;
    engine::Vector3 initialScale{1, 1, 1};
    bool isMessageVisible = true;
    engine::Ref<InteractableObject> interactableObject;

    void Initialize();
    void ShowText();
    void HideText();
    void ResetTweens();
    void RemoveInteractableObjectListeners();
    void OnRangeHighlight(InteractableActor& actor, bool active);
    void OnActionHighlight(InteractableActor& actor, bool active);

protected:
    void OnCreate() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void ApplyText();
    // Scale and alpha together from one end to the other.
    tween::SequencePtr Animate(engine::Vector3 fromScale, engine::Vector3 toScale, float fromAlpha, float toAlpha,
                               float seconds);
    bool subscribed_ = false;
};
