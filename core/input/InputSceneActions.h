#pragma once
// What the scene contexts share: the interactable steps of the action key and the mouse (the
// menu room's click rule), and the bus events of the keys.
#include "core/input/InputContextActions.h"

class InputSceneActions : public InputContextActions {
public:
    void OnActionKeyPressed() override { UseNearestInteractable(); }
    void OnActionKeyHolding() override { HoldCurrentAction(); }
    void OnActionKeyUp() override { ReleaseCurrentAction(); }
    // Picks and uses the clicked interactable only while nothing is in use.
    void OnMouseClickPressed(engine::Vector2 mousePosition, int32_t mask) override;
    void OnMouseClickHolding(engine::Vector2 mousePosition, int32_t mask) override;
    void OnMouseClickUp(engine::Vector2 mousePosition, int32_t mask) override;
    void OnEnterKeyPressed() override;
    void OnBackKeyPressed() override;
    void OnEmoteKeyPressed(int index) override;
    void OnEmoteMenuKeyPressed() override;

protected:
    // Raised only while the event bus exists.
    template <class E>
    static void Raise(const E& e);
    // The click-to-move rule: the player is walking toward the pointer.
    static bool IsWalkingToPointer();
};
