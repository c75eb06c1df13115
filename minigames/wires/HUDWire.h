#pragma once
// The wire drawn out of a left port: point 0 stays at the port, point 1 follows the pointer
// (through the loose end's rect) until it is connected or let go.
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Vector2.h"
#include "platform/ui/EventHandlers.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UILineRenderer.h"

class HUDWire : public engine::Component, public ui::IDragHandler, public ui::IEndDragHandler {
public:
    engine::Ref<ui::RectTransform> referencePoint;
    engine::Ref<ui::UILineRenderer> wire;
    bool isConnectionCompleted = false;
    bool isSnapping = false;

    void SetIsConnectionCompleted(bool value) { isConnectionCompleted = value; }
    void SetIsSnapping(bool value) { isSnapping = value; }
    void SetPosition(engine::Vector2 position);
    void ResetWire();

    void OnDrag(ui::PointerEventData& e) override;
    void OnEndDrag(ui::PointerEventData& e) override;
};
