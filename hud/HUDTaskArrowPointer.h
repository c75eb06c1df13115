#pragma once
// Arrows from the local player toward the interactables that asked for an on-screen pointer,
// kept within an ellipse around the screen centre and shrinking close to their target.
#include <cstddef>
#include <string>
#include <vector>

#include "platform/engine/Ref.h"
#include "platform/engine/Vector3.h"
#include "platform/ui/RectTransform.h"
#include "ui/UIWidget.h"

class InteractableObject;
struct GameMapUpdatedEvent;
struct GameStateUpdatedEvent;
struct GamePlayerTaskUpdatedEvent;
struct LocalInteractablePointerEvent;

class HUDTaskArrowPointer : public UIWidget {
public:
    static constexpr float MAX_RADIUS = 0.32f;
    static constexpr float TARGET_RADIUS = 1.5f;
    static constexpr float MIN_DISTANCE_SCALE = 49.0f;

    void OnInit() override;
    void ResetPointers();
    void SetPointer(int index);
    ui::RectTransform* GetPointerArrow();
    static float GetAngleFromVectorFloat(engine::Vector3 dir);
    void AddInteractableToPointer(InteractableObject* target);
    void RemoveInteractableToPointer(InteractableObject* target);

    // The arrow's template, instantiated under the widget.
    std::string pointerPrefab;
    std::vector<engine::Ref<InteractableObject>> targets;
    std::vector<engine::Ref<ui::RectTransform>> pointers;

protected:
    void OnUpdate() override;
    void OnDestroy() override;

private:
    void DropDeadTargets();
    void HideArrowsFrom(size_t first);
    void OnMapUpdated(const GameMapUpdatedEvent& e);
    void OnGameStateUpdated(const GameStateUpdatedEvent& e);
    void OnLocalInteractablePointer(const LocalInteractablePointerEvent& e);
    void OnGamePlayerTaskUpdated(const GamePlayerTaskUpdatedEvent& e);
};
