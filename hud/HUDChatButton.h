#pragma once
// The chat button: opens the chat through the enter key; usable outside play and for the dead.
#include "platform/engine/Ref.h"
#include "platform/ui/Button.h"
#include "ui/UIComponent.h"

struct GameStateUpdatedEvent;
struct GameLocalPlayerStateUpdatedEvent;

class HUDChatButton : public UIComponent {
public:
    static constexpr float DISABLE_ALPHA_VALUE = 0.25f;
    static constexpr float FADE_SPEED = 20.0f;

    void OnInit() override;
    void OnTriggerInteraction();

    engine::Ref<ui::Button> button;
    bool isInteractable = true;

protected:
    void OnUpdate() override;
    void OnDestroy() override;

private:
    void Refresh();
    void OnGameStateUpdated(const GameStateUpdatedEvent& e);
    void OnGamePlayerStateUpdated(const GameLocalPlayerStateUpdatedEvent& e);
};
