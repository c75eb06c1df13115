#pragma once
// A tappable piece of a mini-game: needs requieredClicks taps, rejects taps that come faster
// than clickCooldown, and plays its animation lists on every tap and on completion.
#include <functional>
#include <vector>

#include "platform/engine/Ref.h"
#include "platform/engine/Routine.h"
#include "platform/ui/EventHandlers.h"
#include "platform/ui/Image.h"
#include "tasks/click/HUDClickableAnimation.h"
#include "ui/UIComponent.h"

class HUDClickableElement : public UIComponent, public ui::IPointerDownHandler, public ui::IPointerUpHandler {
public:
    using Callback = std::function<void()>;

    bool hasIdleAnimation = false;
    bool useAlphaHitThreshold = false;
    bool allowOverClick = false;
    bool useOutline = false;
    bool hideOnZeroClickRequired = false;
    std::vector<HUDClickableAnimation> animationsOnClick;
    std::vector<HUDClickableAnimation> animationsOnComplete;
    engine::Ref<ui::Image> imageRender;
    engine::Ref<ui::RectTransform> targetTransform;  // the element itself when unset
    float clickCooldown = 0.35f;

    bool interactable = true;
    bool completed = false;
    int requieredClicks = 0;
    int clickCount = 0;
    float nextClickAt = 0;  // game time before which taps are ignored
    engine::RoutineHandle idleAnimation;
    engine::Ref<engine::GameObject> onSpawnVFX;
    // Multicast lists the owner assigns.
    std::vector<Callback> OnClick;      // an accepted tap that did not complete
    std::vector<Callback> OnCompleted;  // the tap that completed

    // Puts the element in play with value required taps (0: completed at once).
    virtual void SetRequieredClicks(int value);
    // One tap attempt.
    virtual void CheckClick();
    // Out of play: 0 required, counted as completed, animations at their start.
    virtual void ResetClickable();
    virtual void SetAnimationStartValues(std::vector<HUDClickableAnimation>& list);
    virtual void SetAnimationEndValues(std::vector<HUDClickableAnimation>& list);
    virtual void DoAnimations(std::vector<HUDClickableAnimation>& list);

    bool IsCompleted() const { return completed; }
    bool wasClicked() const { return clickCount > 0; }
    int GetRequieredCliks() const { return requieredClicks; }
    bool GetInteractable() const { return interactable; }
    void SetInteractable(bool value) { interactable = value; }
    // Running tweens on the image and the target jump to their ends.
    void CompleteAnimations();
    void Disable() { CompleteAnimations(); }
    // The outline of any image, on the material it renders with.
    static void SetVFX(ui::Image* image, bool state);

    void OnPointerDown(ui::PointerEventData& e) override;
    void OnPointerUp(ui::PointerEventData& e) override;

protected:
    void OnInit() override;
    bool IsClickDisable() const;
    float Now() const;
    virtual engine::Routine IdleAnimation();
    void StopIdle();
    void StartIdle();
    static void Invoke(const std::vector<Callback>& list);
};
