#pragma once
// Turns an object about its vertical axis while its UI element is dragged, with a short inertia
// after a fast drag, and optionally slowly on its own while idle.
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Routine.h"
#include "platform/ui/EventHandlers.h"

class UIRotateObject : public engine::Component,
                       public ui::IPointerDownHandler,
                       public ui::IPointerUpHandler,
                       public ui::IDragHandler,
                       public ui::IEndDragHandler {
public:
    static constexpr const char* kPointerAxis = "Mouse X";
    // Degrees per second the inertia loses.
    static constexpr float kInertiaDecay = 50.0f;

    bool rotateIdle = false;
    float rotationSpeed = 10;
    float idleRotationSpeed = 30;
    engine::Ref<engine::GameObject> objectToRotate;
    float xAxisRotation = 0;
    bool isPointerDown = false;
    engine::RoutineHandle inertiaCoroutine;

    void SetObjectToRotate(engine::GameObject* obj);
    void TryKillInertiaCoroutine();
    engine::Routine InertiaAfterDrag();

    void OnPointerDown(ui::PointerEventData& e) override;
    void OnPointerUp(ui::PointerEventData& e) override;
    void OnDrag(ui::PointerEventData& e) override;
    void OnEndDrag(ui::PointerEventData& e) override;

protected:
    void OnUpdate() override;

private:
    void TurnBy(float degrees);
};
