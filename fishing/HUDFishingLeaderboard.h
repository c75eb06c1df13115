#pragma once
// The fishing HUD's collapsible ranking of the match's players by fish caught, in the server's
// order.
#include <vector>

#include "ui/FishingLeaderboardPlayer.h"
#include "platform/engine/Ref.h"
#include "ui/UIComponent.h"

class CanvasGroupFader;
class HUDLeaderboardEntry;
class ScaleAnimation;
struct FishingLeaderboardUpdatedEvent;

class HUDFishingLeaderboard : public UIComponent {
public:
    static constexpr const char* kEntryTemplate = "Prefabs/UI/Fishing/Leaderboard/HUDLeaderboardEntry";

    std::vector<engine::Ref<HUDLeaderboardEntry>> entries;
    std::vector<FishingLeaderboardPlayer> players;
    bool displayLeaderboard = false;

    void OnInit() override;
    void Render();
    void OnDisplayLeaderboardButton();
    void AnimateLeaderboardContainer();
    // Opens the full leaderboard popup with the last ranking received.
    void OpenLeaderboardPopup();

protected:
    void OnUpdate() override;
    void OnDestroy() override;

private:
    void OnLeaderboardUpdated(const FishingLeaderboardUpdatedEvent& e);
    engine::Ref<engine::Transform> container_;
    engine::Ref<engine::Transform> arrow_;
    engine::Ref<ScaleAnimation> containerScale_;
    engine::Ref<CanvasGroupFader> containerFader_;
};
