#pragma once
// The context of the walkable "MainMenuScene". The interactable steps come with the menu room;
// here: the bus events and the mouse-hold bookkeeping.
#include "core/input/InputContextActions.h"

class InputMenuActions : public InputContextActions {
public:
    void OnMouseClickPressed(engine::Vector2 mousePosition, int32_t mask) override;
    void OnMouseClickHolding(engine::Vector2 mousePosition, int32_t mask) override;
    void OnMouseClickUp(engine::Vector2 mousePosition, int32_t mask) override;
    void OnEnterKeyPressed() override;
    void OnBackKeyPressed() override;
    void OnEmoteKeyPressed(int index) override;
    void OnEmoteMenuKeyPressed() override;
};
