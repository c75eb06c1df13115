/*
 * Moves the loose end of a wire and keeps the drawn line in step with it, hiding the line again
 * when a drag ends unconnected.
 */
#include "minigames/wires/HUDWire.h"

#include "platform/engine/GameObject.h"
#include "platform/ui/PointerEventData.h"

namespace {
// Guarantees two points, so index 1 exists even on an empty line.
void SetEnd(ui::UILineRenderer& line, engine::Vector2 end) {
    if (line.points.size() < 2) line.points.resize(2);
    line.points[1] = end;
}
}  // namespace

void HUDWire::SetPosition(engine::Vector2 position) {
    ui::RectTransform* end = referencePoint.Get();
    if (!end) return;
    // Set in world space, then read back as an anchored position, since the line's points are
    // relative to the port.
    end->GetTransform().SetPosition({position.x, position.y, 0});
    if (auto* line = wire.Get()) SetEnd(*line, end->AnchoredPosition());
}

void HUDWire::ResetWire() {
    if (auto* line = wire.Get()) {
        line->GetGameObject().SetActive(false);
        SetEnd(*line, {0, 0});
    }
    if (auto* end = referencePoint.Get()) end->SetAnchoredPosition({0, 0});
    isConnectionCompleted = false;
    isSnapping = false;
}

void HUDWire::OnDrag(ui::PointerEventData& e) {
    // A connected or snapped end belongs to the left port and ignores the pointer.
    if (isConnectionCompleted || isSnapping) return;
    if (auto* line = wire.Get()) line->GetGameObject().SetActive(true);
    SetPosition(e.position);
}

void HUDWire::OnEndDrag(ui::PointerEventData&) {
    if (!isConnectionCompleted) ResetWire();
}
