#pragma once
// A row of the full fishing leaderboard: position (a crown at the top), level, name and fish
// caught; the count jumps when it changes.
#include <cstdint>

#include "ui/FishingLeaderboardPlayer.h"
#include "platform/engine/Color.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"
#include "ui/UIComponent.h"

class JumpRectTransformAnimation;
namespace ui {
class Text;
}

enum class LeaderboardEntryFlags { Data = 0, Disable = 1, Count = 2 };

class LeaderboardEntry : public UIComponentOf<LeaderboardEntryFlags> {
public:
    engine::Color isLocalPlayerColor{255 / 255.0f, 187 / 255.0f, 35 / 255.0f, 1};
    FishingLeaderboardPlayer leaderboardPlayer;
    int leaderboardPosition = 1;
    int previousFishCaught = 0;
    engine::Ref<ui::Text> playerPositionText, levelText, playerNameText, playerValueText;
    engine::Ref<JumpRectTransformAnimation> playerValueJumpAnimation;
    engine::Ref<engine::GameObject> crownImage;

    void OnInit() override;
    void Show(bool skipAnimation) override;
    static bool IsLocalPlayer(uint8_t playerId);
    void SetLeaderboardPosition(int position) { leaderboardPosition = position; }
    void SetLeaderboardPlayer(const FishingLeaderboardPlayer& p) { leaderboardPlayer = p; }
    void DisbaleEntry() { Hide(true); }
    void Render();

protected:
    void OnUpdate() override;
};
