#pragma once

#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Vector2.h"
#include "platform/engine/Vector3.h"

namespace render {
class Camera;
}

namespace ui {

class Canvas;
class Graphic;

// One hit of a UI raycast.
struct RaycastResult {
    engine::Ref<engine::GameObject> gameObject;
    Graphic* graphic = nullptr;
    Canvas* canvas = nullptr;
    int depth = -1;        // draw order in its canvas (higher is on top)
    int sortingOrder = 0;  // its canvas's
    bool overlay = true;   // its canvas is a screen-space overlay
    engine::Vector2 screenPosition;
    engine::Vector3 worldPosition;

    bool IsValid() const { return gameObject.Get() != nullptr; }
};

// The state of one pointer (a mouse button or a touch) as handlers see it.
class PointerEventData {
public:
    enum class InputButton { Left = 0, Right = 1, Middle = 2 };

    int pointerId = -1;  // mouse: -1 left, -2 right, -3 middle
    InputButton button = InputButton::Left;
    engine::Vector2 position;  // screen pixels, y up
    engine::Vector2 delta;     // since the last frame
    engine::Vector2 pressPosition;
    engine::Vector2 scrollDelta;
    float clickTime = 0;
    int clickCount = 0;
    bool eligibleForClick = false;
    bool dragging = false;
    bool useDragThreshold = true;

    engine::Ref<engine::GameObject> pointerEnter;
    engine::Ref<engine::GameObject> pointerPress;
    engine::Ref<engine::GameObject> rawPointerPress;
    engine::Ref<engine::GameObject> pointerDrag;
    engine::Ref<engine::GameObject> lastPress;
    RaycastResult pointerCurrentRaycast;
    RaycastResult pointerPressRaycast;
    std::vector<engine::Ref<engine::GameObject>> hovered;
    // The camera that sees the canvas of the current hit (nullptr for overlays).
    const render::Camera* enterEventCamera = nullptr;
    const render::Camera* pressEventCamera = nullptr;

    bool IsPointerMoving() const { return delta.SqrMagnitude() > 0; }
    bool used = false;
    void Use() { used = true; }
};

}  // namespace ui
