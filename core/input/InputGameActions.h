#pragma once
// The context of the match scene "GameScene": the shared interactable steps plus the click that
// closes the chat first, kill, report, minimap, chat, blind and fishing-inventory keys, and the
// back key, which closes what is open or else opens the match's settings screen.
#include "core/input/InputSceneActions.h"
#include "platform/engine/Ref.h"

class HUDChatInput;
class HUDMinimap;
class FishingInventoryWidget;
class GameSettingsWidget;
class EmotesMenu;

class InputGameActions : public InputSceneActions {
public:
    void OnMouseClickPressed(engine::Vector2 mousePosition, int32_t mask) override;
    void OnMouseRightClickPressedAtInputBlocked(engine::Vector2 mousePosition, int32_t mask) override;
    void OnKillKeyPressed() override;
    void OnReportKeyPressed() override;
    void OnMapKeyPressed() override;
    void OnEnterKeyPressed() override;
    void OnBlindKeyPressed() override;
    void OnInventoryKeyPressed() override;
    void OnBackKeyPressed() override;

    // The cached widgets, looked up again once missing or destroyed.
    HUDChatInput* ChatInput();
    HUDMinimap* Minimap();
    FishingInventoryWidget* FishInventory();
    GameSettingsWidget* Settings();
    // Something open takes the back key: an overlay or popup, a text field, the console.
    bool SomethingTakesTheBackKey();

private:
    engine::Ref<HUDChatInput> chatInput_;
    engine::Ref<HUDMinimap> minimap_;
    engine::Ref<FishingInventoryWidget> fishInventory_;
    engine::Ref<GameSettingsWidget> settings_;
    engine::Ref<EmotesMenu> emotes_;
};
