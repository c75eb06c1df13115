/*
 * Couples the pointer handlers with the toy's scale, outline and position limits, which share the
 * state kept here. OnSetup has to come before the first drag, because moving, clamping and
 * resetting the position all go through the rectangle it caches.
 */
#pragma once
// A toy the player drags inside its container: scaled up while held, outlined while at rest,
// and reporting every drag step to its owner.
#include <memory>
#include <string>

#include "minigames/pieces/ListenerList.h"
#include "platform/engine/Color.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Vector2.h"
#include "platform/engine/Vector3.h"
#include "platform/render/Material.h"
#include "platform/tween/Tween.h"
#include "platform/ui/EventHandlers.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

class HUDToy : public engine::Component,
               public ui::IBeginDragHandler,
               public ui::IDragHandler,
               public ui::IEndDragHandler {
public:
    static constexpr const char* HIGHLIGHT_MATERIAL = "Materials/UISpriteOutline";
    static constexpr engine::Vector3 SCALE_UP{1.2f, 1.2f, 1.2f};
    static constexpr engine::Vector3 SCALE_NORMAL{1, 1, 1};

    float highlightValue = 0;
    float borderThickness = 2.25f;
    std::string toySFX;
    engine::Color highlighColor{1, 0.9215686f, 0.0156863f, 1};
    // Drag positions are computed in this rectangle's local space and bounded by its size; without
    // it a drag raises the listeners but doesn't move the toy.
    engine::Ref<ui::RectTransform> draggContainer;
    engine::Ref<ui::Image> toyRenderer;
    bool isInitialized = false;
    // Change it through SetCanDrag, which also shrinks a held toy; writing the field directly
    // leaves the scale alone.
    bool canDrag = true;
    // Holds the last HighlightToy request, so repeating the same one skips the material writes.
    bool isHighlighted = false;
    engine::Vector2 initialPosition;
    engine::Ref<ui::RectTransform> rectTransform;
    // Empty until the first ScaleToy and again after TryKillScaleTween.
    tween::TweenPtr scaleTween;

    // Keep the returned id, as it is the only way to remove the listener; ids start at 1, so 0 can
    // stand for none.
    int AddOnDragingToy(std::function<void(HUDToy&)> l) { return onDragingToy_.Add(std::move(l)); }
    void RemoveOnDragingToy(int id) { onDragingToy_.Remove(id); }

    // Once.
    void OnSetup();
    ui::RectTransform* GetRectTransform() const { return rectTransform.Get(); }
    void SetCanDrag(bool value);
    void ScaleToy(engine::Vector3 targetScale);
    void TryKillScaleTween();
    void ClampPosition();
    void HighlightToy(bool highlight);
    void ResetToy();

    void OnBeginDrag(ui::PointerEventData& e) override;
    void OnDrag(ui::PointerEventData& e) override;
    void OnEndDrag(ui::PointerEventData& e) override;

protected:
    void OnDisable() override { TryKillScaleTween(); }

private:
    ListenerList<HUDToy&> onDragingToy_;
};
