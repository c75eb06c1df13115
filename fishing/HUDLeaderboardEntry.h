/*
 * Keeps a copy of the player entry and its position between renders. The setters only store, so
 * the old text stays on screen until Render runs.
 */
#pragma once
// One row of the fishing HUD's leaderboard: rank, name and fish caught.
#include "ui/FishingLeaderboardPlayer.h"
#include "platform/engine/Color.h"
#include "platform/engine/Ref.h"
#include "ui/UIComponent.h"

namespace ui {
class Text;
}

class HUDLeaderboardEntry : public UIComponent {
public:
    // The local player's row is orange, 255, 162, 0 in bytes; other rows are white.
    engine::Color isLocalPlayerColor{1.0f, 162 / 255.0f, 0.0f, 1.0f};
    FishingLeaderboardPlayer leaderboardPlayer;
    int leaderboardPosition = 1;

    void OnInit() override;
    void SetLeaderboardPosition(int position) { leaderboardPosition = position; }
    void SetLeaderboardPlayer(const FishingLeaderboardPlayer& player) { leaderboardPlayer = player; }
    static bool IsLocalPlayer(uint8_t playerId);
    void Render();

private:
    engine::Ref<ui::Text> rankText_;
    engine::Ref<ui::Text> playerNameText_;
    engine::Ref<ui::Text> valueText_;
};
