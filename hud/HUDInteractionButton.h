#pragma once
// Base of the HUD buttons that light up while an interactable of their kind is within reach;
// a press runs the virtual OnTriggerInteraction.
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"
#include "platform/ui/Button.h"
#include "ui/UIComponent.h"
#include "world/InteractableType.h"

class HUDInteractionButton : public UIComponent {
public:
    static constexpr float FADE_SPEED = 20.0f;

    void OnInit() override;
    virtual void OnTriggerInteraction() {}

    float disableAlphaValue = 0.25f;
    InteractableType interactableType = InteractableType::None;
    engine::Ref<ui::Button> button;
    engine::Ref<engine::GameObject> keyLabel;

protected:
    void OnUpdate() override;
    // The base availability step with the opacity of an unavailable button.
    void UpdateAvailability(float unavailableAlpha);
    void SetUsable(bool usable, float target, bool touchRaycasts);
};
