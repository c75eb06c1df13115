#pragma once
// Base of every animated UI element: its show and hide animation, its visibility and the hooks
// around showing and hiding. Lives on an object with a rect transform and a canvas group.
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Vector2.h"
#include "platform/tween/Tween.h"
#include "platform/tween/ValueTween.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"
#include "ui/DirtyFlags.h"
#include "ui/UIFind.h"

class UIComponent : public engine::Component {
public:
    enum class AnimationType { None = 0, PopInOut = 1, DropInOut = 2, FadeInOut = 3 };

    virtual void Init();
    virtual void OnInit() {}
    virtual bool HasInitialized() const { return hasInitialized; }
    virtual bool IsVisible() const { return isVisible; }
    virtual void Show(bool skipAnimation);
    virtual void Hide(bool skipAnimation);
    virtual void SetAlpha(float value);
    virtual bool IsPointerOverBlockingObject(engine::Vector2 position) const;
    void SetTargetScale(float scale) { targetScale = scale; }
    ui::RectTransform* GetRectTransform() const { return rectTransform.Get(); }
    ui::CanvasGroup* GetCanvasGroup() const { return canvasGroup.Get(); }
    void ShowInEditor() { Show(false); }
    void HideInEditor() { Hide(false); }

    template <class T>
    static T* FindComponent() {
        return FindInLoadedScenes<T>();
    }

    bool shouldAnimate = false;
    AnimationType animationType = AnimationType::None;
    float animationDuration = 0.25f;
    engine::Ref<ui::RectTransform> rectTransform;
    engine::Ref<ui::CanvasGroup> canvasGroup;
    bool hasInitialized = false;
    bool isVisible = false;
    float alpha = 1.0f;
    float targetScale = 1.0f;
    std::vector<tween::TweenPtr> runningAnimations;

protected:
    virtual void OnShowing() {}
    virtual void OnShown() {}
    virtual void OnHiding() {}
    virtual void OnHidden() {}

    void OnCreate() override { Init(); }
    void OnDestroy() override { FlushAnimations(); }

    // Every running tween ends at its end value (completion actions run); pending
    // notifications are dropped.
    void FlushAnimations();

private:
    void SetCanvasAlpha(float a);
    std::shared_ptr<tween::ValueTween<float>> FadeCanvas(float to, float duration);
    tween::TweenPtr Notify(void (UIComponent::*hook)());
};

// A UI element that redraws the parts marked in a dirty-flag mask over the enumeration T, once a
// frame in its per-frame hook.
template <class T>
class UIComponentOf : public UIComponent, public DirtyFlags<T> {
public:
    void OnInit() override {
        UIComponent::OnInit();
        this->MarkDirty();
    }
};
