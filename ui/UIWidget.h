#pragma once
// Base of every screen, panel, popup, toast and task window: up to two animated elements (a
// background and a content) shown and hidden together, with the widget's own object active
// until both have finished.
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Vector2.h"
#include "platform/tween/Tween.h"
#include "platform/ui/RectTransform.h"
#include "ui/DirtyFlags.h"
#include "ui/UIComponent.h"
#include "ui/UIFind.h"

class UIWidget : public engine::Component {
public:
    virtual void Init();
    virtual void OnInit() {}
    virtual bool HasInitialized() const { return hasInitialized; }
    virtual bool IsVisible() const { return isVisible; }
    virtual void Show(bool skipAnimation);
    virtual void Hide(bool skipAnimation);
    virtual bool IsPointerOverBlockingObject(engine::Vector2 position) const;
    // Puts a widget that is not meant to be seen into its hidden resting state.
    void Reset();
    void ShowInEditor() { Show(false); }
    void HideInEditor() { Hide(false); }

    template <class T>
    static T* FindWidget() {
        return FindInLoadedScenes<T>();
    }

    engine::Ref<UIComponent> background;
    engine::Ref<UIComponent> content;
    bool startVisible = false;
    engine::Ref<ui::RectTransform> rectTransform;
    bool hasInitialized = false;
    bool wasShownThisFrame = false;
    bool isVisible = false;
    std::vector<tween::TweenPtr> runningAnimations;

protected:
    virtual void OnShowing() {}
    virtual void OnShown() {}
    virtual void OnHiding() {}
    virtual void OnHidden() {}

    void OnCreate() override { Init(); }
    // The first-enable hook: the resting state.
    void OnStart() override { Reset(); }
    void OnUpdate() override { wasShownThisFrame = false; }
    void OnDestroy() override;

private:
    float PartDelay(const UIComponent* part, bool skipAnimation, float delay) const;
    void FlushAnimations();
};

// A widget that redraws by a dirty-flag mask over the enumeration T.
template <class T>
class UIWidgetOf : public UIWidget, public DirtyFlags<T> {
public:
    void OnInit() override {
        UIWidget::OnInit();
        this->MarkDirty();
    }
};
