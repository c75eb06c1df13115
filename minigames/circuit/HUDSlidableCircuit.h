/*
 * Declares the draggable board and the piece paths and placement helpers it shares with the widget
 * that owns it.
 */
#pragma once
// The loose circuit board: a random row of pins; slid sideways until aligned, then pushed down.
#include <functional>
#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Vector2.h"
#include "platform/ui/EventHandlers.h"
#include "platform/ui/RectTransform.h"

class HUDSlidableCircuit : public engine::Component,
                           public ui::IPointerDownHandler,
                           public ui::IBeginDragHandler,
                           public ui::IDragHandler,
                           public ui::IEndDragHandler {
public:
    // {0} stands for the size and is filled in by PathOf; kCenter has no sizes and is used as it
    // is.
    static constexpr const char* kPin = "Prefabs/Tasks/ReconnectCircuit/Pin{0}";
    static constexpr const char* kConnector = "Prefabs/Tasks/ReconnectCircuit/Conector{0}";
    static constexpr const char* kCenter = "Prefabs/Tasks/ReconnectCircuit/Center";

    engine::Ref<ui::RectTransform> pinArea;
    engine::Ref<engine::GameObject> arrowHint;
    engine::Ref<ui::RectTransform> rectTransform;
    engine::Vector2 targetPosition;
    // False while the board slides sideways, true from the snap until ResetCircuit.
    bool horizontalCompleted = false;
    bool canDrag = true;
    // Pointer position minus board position, so the board keeps its place under the finger.
    engine::Vector2 grabOffset;
    // Distance from the row's right edge to the first pin's near edge.
    float pinStartPosition = 0;
    // Runs parallel to circuitPins: entry i is the size of pin i, which the widget reads to choose
    // the matching connector.
    std::vector<int> circuitPinIds;
    std::vector<engine::Ref<ui::RectTransform>> circuitPins;
    engine::Ref<ui::RectTransform> pinsCenter;
    // Called with true when a drag begins and false when it ends; it may be empty.
    std::function<void(bool)> OnDragStatusChange;

    void Init();
    void ResetCircuit();
    void CleanPins();
    void PlaceCircuitPins();
    void SnapHorizontalCircuit(float distanceToElement);
    void SetCanDrag(bool value) { canDrag = value; }
    bool GetHorizontalCompleted() const { return horizontalCompleted; }
    // World x of the row's middle marker, or 0 when there is none.
    float GetPinsCenter() const;
    float GetPinStartPosition() const { return pinStartPosition; }
    ui::RectTransform* GetRectTransform() const { return rectTransform.Get(); }

    void OnPointerDown(ui::PointerEventData& e) override;
    void OnBeginDrag(ui::PointerEventData& e) override;
    void OnDrag(ui::PointerEventData& e) override;
    void OnEndDrag(ui::PointerEventData& e) override;

    // "{0}" of a pooled piece's path replaced by its size.
    static std::string PathOf(const char* format, int size);
    // Places a piece whose near edge lies x from its row's anchor, growing leftwards.
    static void PlaceFromAnchor(ui::RectTransform& piece, float x);
};
