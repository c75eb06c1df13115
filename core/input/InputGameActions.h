#pragma once
// The context of "GameScene". The interactable, runner and HUD steps come with the match and
// the map; here: the bus events and the mouse-hold bookkeeping.
#include "core/input/InputContextActions.h"

class InputGameActions : public InputContextActions {
public:
    void OnMouseClickPressed(engine::Vector2 mousePosition, int32_t mask) override;
    void OnMouseClickHolding(engine::Vector2 mousePosition, int32_t mask) override;
    void OnMouseClickUp(engine::Vector2 mousePosition, int32_t mask) override;
    void OnEnterKeyPressed() override;
    void OnBackKeyPressed() override;
    void OnEmoteKeyPressed(int index) override;
    void OnBlindKeyPressed() override;
    void OnEmoteMenuKeyPressed() override;
};
