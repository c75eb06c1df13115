#pragma once
// What keys, clicks and on-screen buttons mean in one scene. The input service owns one per
// scene and calls the current one; the base does nothing.
#include <cstdint>
#include <optional>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Vector2.h"
#include "platform/engine/Vector3.h"

class InteractableObject;
namespace render {
class Camera;
}

class InputContextActions {
public:
    static constexpr float INPUT_RAYCAST_MAX_DISTANCE = 100.0f;

    virtual ~InputContextActions() = default;

    virtual void OnActionKeyPressed() {}
    virtual void OnActionKeyHolding() {}
    virtual void OnActionKeyUp() {}
    virtual void OnMouseClickPressed(engine::Vector2 mousePosition, int32_t mask) {
        (void)mousePosition;
        (void)mask;
    }
    virtual void OnMouseClickHolding(engine::Vector2 mousePosition, int32_t mask) {
        (void)mousePosition;
        (void)mask;
    }
    virtual void OnMouseClickUp(engine::Vector2 mousePosition, int32_t mask) {
        (void)mousePosition;
        (void)mask;
    }
    virtual void OnMouseRightClickPressedAtInputBlocked(engine::Vector2 mousePosition, int32_t mask) {
        (void)mousePosition;
        (void)mask;
    }
    virtual void OnKillKeyPressed() {}
    virtual void OnReportKeyPressed() {}
    virtual void OnMapKeyPressed() {}
    virtual void OnEnterKeyPressed() {}
    virtual void OnBackKeyPressed() {}
    virtual void OnEmoteKeyPressed(int index) { (void)index; }
    virtual void OnBlindKeyPressed() {}
    virtual void OnEmoteMenuKeyPressed() {}
    virtual void OnInventoryKeyPressed() {}
    // Any UI raycast target under the screen point; false without a UI event system.
    virtual bool IsPointerOverBlockingObject(engine::Vector2 position);

    // The interactable in use since the last press, present and not destroyed.
    bool HasCurrentAction() const { return currentAction.Get() != nullptr; }
    bool IsHoldMouseAvailable() const { return isHoldMouseAvailable; }

    // The scene's main camera, looked up again once missing or destroyed.
    render::Camera* GetMainCamera();
    // Conversions through the context's camera (pixels, Y up; z is the depth); nothing without
    // a camera.
    virtual std::optional<engine::Vector3> WorldToScreenPoint(engine::Vector3 world);
    virtual std::optional<engine::Vector3> ScreenToWorldPoint(engine::Vector3 screen);

    engine::Ref<render::Camera> mainCamera;
    // The interactable in use since the last press, until the release.
    engine::Ref<InteractableObject> currentAction;
    bool isHoldMouseAvailable = false;

protected:
    // Mouse bookkeeping shared by the contexts: press and release clear the hold flag; holding
    // over free space with nothing in use sets it.
    void PressMouse() { isHoldMouseAvailable = false; }
    void HoldMouse(engine::Vector2 position);
    void ReleaseMouse() { isHoldMouseAvailable = false; }

    // The interactable steps both contexts share.
    void UseNearestInteractable();
    void HoldCurrentAction();
    void ReleaseCurrentAction();
    // Picks the interactable under the engine's mouse position on the layers of mask and uses it.
    void PickAndUseClicked(int32_t mask);
    void HoldByMouse(engine::Vector2 position);
};
