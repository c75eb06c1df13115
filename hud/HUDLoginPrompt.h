#pragma once
// The lobby's reminder for a guest to log in. Closing it (either button) sends a copy of its
// login button flying to the place where the player can log in.
#include "platform/engine/Ref.h"
#include "platform/engine/Vector2.h"
#include "platform/tween/Sequence.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "ui/UIComponent.h"

class HUDLoginPrompt : public UIComponent {
public:
    engine::Ref<ui::Button> loginButton;
    engine::Ref<ui::Button> closeButton;
    engine::Ref<ui::RectTransform> fakeButton;
    engine::Ref<engine::Transform> toHidePosition;
    engine::Vector2 initialFakeButtonAnchoredPosition{0, 0};
    int initialFakeButtonSiblingIndex = 2;
    tween::SequencePtr fakeButtonAnimation;

    void OnInit() override;
    void OnTriggerClose();
    void ResetButtons();

protected:
    void OnHiding() override;
    void OnHidden() override;
};
