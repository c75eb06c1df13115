#pragma once

#include <array>
#include <string>
#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"
#include "platform/engine/System.h"
#include "platform/engine/Vector2.h"
#include "platform/ui/PointerEventData.h"

namespace engine {
class Engine;
}

namespace ui {

// Turns the mouse (and the first touch, which drives mouse button 0) into pointer events on UI
// objects, early in every frame after the input frame began: enter and exit along the hovered
// hierarchy; down, up and click; initialize-potential-drag, begin drag (past pixelDragThreshold),
// drag, drop and end drag; scroll. Each event carries the button id and screen position.
class EventSystem : public engine::System {
public:
    static constexpr int kOrder = 150;  // after input::InputSystem
    int Order() const override { return kOrder; }
    void OnEarlyFrame(engine::Engine& e) override;

    // The current engine's event system, or nullptr.
    static EventSystem* Current();
    // Adds the event system (and the input system it reads) to the engine once.
    static EventSystem& Install(engine::Engine& e);

    int pixelDragThreshold = 10;

    // Every raycast-target UI graphic under a screen point, topmost first: overlay canvases
    // before camera and world canvases, then higher sorting order, then later in draw order.
    std::vector<RaycastResult> RaycastAll(engine::Vector2 screen) const;
    // Whether any UI element is under the point.
    bool IsPointerOverUI(engine::Vector2 screen) const { return !RaycastAll(screen).empty(); }
    // Whether the mouse (pointer -1) was over a UI element at the last processing.
    bool IsPointerOverGameObject(int pointerId = -1) const;

    engine::GameObject* CurrentSelectedGameObject() const { return selected_.Get(); }
    void SetSelectedGameObject(engine::GameObject* g);

    // Text for the focused input field; every frame forwards the text the input received.
    void SendText(const std::string& utf8);

    // The state of a mouse button's pointer (0 left, 1 right, 2 middle).
    const PointerEventData& Pointer(int button) const { return pointers_[static_cast<size_t>(button) % 3]; }

private:
    void ProcessButton(PointerEventData& data, const RaycastResult& hit, bool pressed, bool released, float now);
    void ProcessDrag(PointerEventData& data);
    void HandleEnterExit(PointerEventData& data, engine::GameObject* newEnter);

    std::array<PointerEventData, 3> pointers_;
    bool initialised_ = false;
    engine::Ref<engine::GameObject> selected_;
};

}  // namespace ui
