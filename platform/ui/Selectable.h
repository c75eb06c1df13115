#pragma once

#include "platform/engine/Color.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/ui/EventHandlers.h"
#include "platform/ui/Graphic.h"

namespace ui {

// Base of the interactive controls: an interactable switch (also off when a canvas group above
// is not interactable) and a colour tint of its target graphic by state.
class Selectable : public engine::Component,
                   public IPointerEnterHandler,
                   public IPointerExitHandler,
                   public IPointerDownHandler,
                   public IPointerUpHandler {
public:
    enum class SelectionState { Normal, Highlighted, Pressed, Disabled };

    bool interactable = true;
    engine::Ref<Graphic> targetGraphic;
    engine::Color normalColor = engine::Color::White();
    engine::Color highlightedColor{0.96f, 0.96f, 0.96f, 1};
    engine::Color pressedColor{0.78f, 0.78f, 0.78f, 1};
    engine::Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};

    bool IsInteractable() const;
    SelectionState CurrentState() const;
    bool IsPointerInside() const { return pointerInside_; }
    bool IsPointerDown() const { return pointerDown_; }

    void OnPointerEnter(PointerEventData& e) override;
    void OnPointerExit(PointerEventData& e) override;
    void OnPointerDown(PointerEventData& e) override;
    void OnPointerUp(PointerEventData& e) override;

protected:
    void OnCreate() override;
    void OnDisable() override;
    void OnLateUpdate() override { ApplyState(); }
    // Tints the target graphic for the state (the graphic's own colour stays as set).
    void ApplyState();

private:
    bool pointerInside_ = false;
    bool pointerDown_ = false;
};

}  // namespace ui
