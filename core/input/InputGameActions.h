#pragma once
// The context of the match scene "GameScene": the shared interactable steps plus the click that
// closes the chat first, kill, report, minimap, chat, blind and fishing-inventory keys.
#include "core/input/InputSceneActions.h"
#include "platform/engine/Ref.h"

class HUDChatInput;
class HUDMinimap;
class FishingInventoryWidget;

class InputGameActions : public InputSceneActions {
public:
    static constexpr float kReportDistance = 4.0f;

    void OnMouseClickPressed(engine::Vector2 mousePosition, int32_t mask) override;
    void OnMouseRightClickPressedAtInputBlocked(engine::Vector2 mousePosition, int32_t mask) override;
    void OnKillKeyPressed() override;
    void OnReportKeyPressed() override;
    void OnMapKeyPressed() override;
    void OnEnterKeyPressed() override;
    void OnBlindKeyPressed() override;
    void OnInventoryKeyPressed() override;

    // The cached widgets, looked up again once missing or destroyed.
    HUDChatInput* ChatInput();
    HUDMinimap* Minimap();
    FishingInventoryWidget* FishInventory();

private:
    engine::Ref<HUDChatInput> chatInput_;
    engine::Ref<HUDMinimap> minimap_;
    engine::Ref<FishingInventoryWidget> fishInventory_;
};
