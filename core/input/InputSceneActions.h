#pragma once
// What the scene contexts share until the match and the menu room bring their own steps: the
// bus events of the keys and the mouse-hold bookkeeping.
#include "core/input/InputContextActions.h"

class InputSceneActions : public InputContextActions {
public:
    void OnMouseClickPressed(engine::Vector2 mousePosition, int32_t mask) override;
    void OnMouseClickHolding(engine::Vector2 mousePosition, int32_t mask) override;
    void OnMouseClickUp(engine::Vector2 mousePosition, int32_t mask) override;
    void OnEnterKeyPressed() override;
    void OnBackKeyPressed() override;
    void OnEmoteKeyPressed(int index) override;
    void OnEmoteMenuKeyPressed() override;

protected:
    template <class E>
    static void Raise(const E& e);
};
