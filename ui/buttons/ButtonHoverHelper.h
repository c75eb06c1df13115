/*
 * Declares the pointer handlers and the state they share: the base scale, the pressed flag, the
 * filler and the running tween. A press creates the filler and a release destroys it, both
 * starting a scale tween relative to baseScale.
 */
#pragma once
// Press feedback: the button shrinks while pressed, and an invisible filler over its whole rect
// keeps catching the pointer meanwhile.
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Button.h"
#include "platform/ui/EventHandlers.h"
#include "platform/ui/RectTransform.h"
#include "ui/utilities/UIBlankRaycastable.h"

class ButtonHoverHelper : public engine::Component,
                          public ui::IPointerDownHandler,
                          public ui::IPointerUpHandler,
                          public ui::IPointerExitHandler {
public:
    static constexpr const char* kFillerName = "HitboxFiller";
    static constexpr float kShrink = 0.1f;
    static constexpr float kDuration = 0.2f;

    engine::Ref<ui::RectTransform> rectTransform;
    engine::Ref<ui::Button> m_button;
    // Stays 1 until OnPointerExit reads the transform's x scale and sets isScaleSetup; it is
    // measured once.
    float baseScale = 1;
    bool isScaleSetup = false;
    bool wasClicked = false;
    // Owned by the press: DestroyFiller destroys the whole child object and accepts an empty ref.
    engine::Ref<UIBlankRaycastable> hitboxFillerGraphic;

    bool IsButtonAndInteractable();

    void OnPointerDown(ui::PointerEventData& e) override;
    void OnPointerUp(ui::PointerEventData& e) override;
    void OnPointerExit(ui::PointerEventData& e) override;

protected:
    void OnStart() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void ScaleTo(float scale, bool outCubic);
    void SetScaleNow(float scale);
    void DestroyFiller();
    // Kept so that the next scale change can stop it.
    tween::TweenPtr scaleTween_;
};
