#pragma once
// Short status announcements in the middle of the HUD: a text that pops in and out, or a canned
// animation fired by its trigger name.
#include <string>

#include "platform/animation/Animator.h"
#include "platform/engine/Ref.h"
#include "platform/tween/Sequence.h"
#include "platform/ui/Text.h"
#include "ui/UIComponent.h"

struct GameStatusMessageEvent;

class HUDGameStatusMessage : public UIComponent {
public:
    static constexpr float TEXT_POP_DURATION = 0.3f;

    void OnInit() override;

    void DisplayMessageEvent(const GameStatusMessageEvent& e);
    void DisplayAnimationMessage(const std::string& animName, float displayTime);
    void DisplayTextMessage(const std::string& text, float displayTime, bool animate);
    void AnimateTextMessage(float displayTime);
    void CleanTextAnimation();
    // In the controller's "EmptyState" the text pop is cut short; otherwise the picture is sent
    // back to empty ("Empty") and hides. For the editor's animation events and buttons.
    void StopAnimation();

    engine::Ref<ui::Text> gameStatusLabel;
    engine::Ref<UIComponent> gameStatusAnimationComponet;
    engine::Ref<animation::Animator> gameStatusAnimator;
    // The trigger last fired on the animated picture.
    std::string gameStatusAnimatorTrigger;
    tween::SequencePtr textLabelTween;

protected:
    void OnDestroy() override;

private:
    void OnStatusMessage(const GameStatusMessageEvent& e);
    void SetLabelActive(bool active);
};
