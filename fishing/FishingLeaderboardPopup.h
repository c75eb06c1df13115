#pragma once
// The full fishing leaderboard: one row per ranked player in the server's order, or a notice
// when nobody is ranked. It follows every ranking that arrives, shown or not.
#include <vector>

#include "ui/FishingLeaderboardPlayer.h"
#include "platform/engine/Ref.h"
#include "ui/PopupRequests.h"
#include "ui/UIPopup.h"

class LeaderboardEntry;
struct FishingLeaderboardUpdatedEvent;

class FishingLeaderboardPopup : public UIPopupOf<PopupFishingLeaderboardEvent> {
public:
    static constexpr const char* kEntryTemplate = "Prefabs/UI/Fishing/Leaderboard/LeaderboardEntry";

    engine::Ref<engine::Transform> leaderboardContainer;
    engine::Ref<engine::GameObject> noItemsGameObject;
    std::vector<engine::Ref<LeaderboardEntry>> leaderboardEntries;
    std::vector<FishingLeaderboardPlayer> players;

    void OnInit() override;
    void SetPopup(const PopupFishingLeaderboardEvent& e) override { players = e.players; }
    void Render();

protected:
    void OnOpen() override;
    void OnDestroy() override;

private:
    void OnFishingLeaderboardUpdated(const FishingLeaderboardUpdatedEvent& e);
};
