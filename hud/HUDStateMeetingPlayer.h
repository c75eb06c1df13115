#pragma once
// A player card of the meeting with a direct vote button.
#include <cstdint>

#include "platform/engine/Color.h"
#include "platform/engine/Ref.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "ui/UIComponent.h"

class HUDStateMeetingPlayer : public UIComponent {
public:
    // Finds "NameLabel", "VoteButton" and "VoteIndicator" among its children.
    void Init() override;
    // Stores the player and draws the card at once.
    void SetPlayerData(uint8_t id, engine::Color color);
    // Half transparent, without its vote button.
    void DisableCard();
    // Votes for the card's player without confirmation.
    void OnTriggerVote();

    uint8_t playerId = 0;
    engine::Color playerColor = engine::Color::White();
    engine::Ref<ui::Text> nameLabel;
    engine::Ref<ui::Button> voteButton;
    engine::Ref<engine::GameObject> voteIndicator;

protected:
    void OnDestroy() override;
    void OnUpdate() override;

private:
    // The card from the match: name, opacity, vote mark and vote button.
    void Refresh();

    int clickListener_ = 0;
};
