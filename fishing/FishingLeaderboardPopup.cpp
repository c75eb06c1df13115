/*
 * Draws the list of players from the latest leaderboard event into rows, where the row at index i
 * shows the player at index i. OnInit adopts the rows already in the layout, and Render adds more
 * when the list is longer and disables those it does not need. Both opening the popup and
 * receiving an event call Render, so an event that came earlier is shown on opening.
 */
#include "fishing/FishingLeaderboardPopup.h"

#include "core/EventManager.h"
#include "fishing/LeaderboardEntry.h"
#include "match/GameRunnerEvents.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"

void FishingLeaderboardPopup::OnInit() {
    UIPopupOf<PopupFishingLeaderboardEvent>::OnInit();
    engine::Transform& root = GetTransform();
    if (engine::Transform* c = root.FindBreadthFirst("LeaderboardContent")) {
        leaderboardContainer = c;
        // These rows fill the first indexes of leaderboardEntries, so they are used before Render
        // makes new ones.
        for (LeaderboardEntry* row : c->GetGameObject().GetComponentsInChildren<LeaderboardEntry>(true))
            leaderboardEntries.emplace_back(row);
    }
    if (engine::Transform* n = root.FindBreadthFirst("NoItems")) noItemsGameObject = &n->GetGameObject();
    if (auto* events = EventManager::Instance())
        events->AddListener(this, &FishingLeaderboardPopup::OnFishingLeaderboardUpdated);
}

void FishingLeaderboardPopup::OnDestroy() {
    UIPopupOf<PopupFishingLeaderboardEvent>::OnDestroy();
    if (!Singleton<EventManager>::HasInstance()) return;
    if (auto* events = EventManager::Instance())
        events->RemoveListener(this, &FishingLeaderboardPopup::OnFishingLeaderboardUpdated);
}

void FishingLeaderboardPopup::OnOpen() {
    UIPopupOf<PopupFishingLeaderboardEvent>::OnOpen();
    Render();
}

void FishingLeaderboardPopup::OnFishingLeaderboardUpdated(const FishingLeaderboardUpdatedEvent& e) {
    players = e.players;
    Render();
}

void FishingLeaderboardPopup::Render() {
    if (players.empty()) {
        if (auto* n = noItemsGameObject.Get()) n->SetActive(true);
        // Rows are disabled rather than destroyed, so a later list can use them again.
        for (auto& r : leaderboardEntries)
            if (auto* row = r.Get()) row->MarkDirty(LeaderboardEntryFlags::Disable);
        return;
    }
    if (auto* n = noItemsGameObject.Get()) n->SetActive(false);
    auto* engine = engine::Engine::CurrentOrNull();
    for (size_t i = 0; i < players.size(); ++i) {
        // With 5 rows and 8 players, rows are made at i = 5, 6 and 7. Each is appended, so it
        // lands at exactly index i.
        if (i >= leaderboardEntries.size()) {
            LeaderboardEntry* made = engine && leaderboardContainer ? engine->Instantiate<LeaderboardEntry>(
                                                                          kEntryTemplate, leaderboardContainer.Get())
                                                                    : nullptr;
            // At this point there are fewer rows than players, so returning early skips no surplus
            // rows in the loop at the end.
            if (!made) return;
            made->Init();
            leaderboardEntries.emplace_back(made);
        }
        LeaderboardEntry* row = leaderboardEntries[i].Get();
        if (!row) continue;
        row->SetLeaderboardPlayer(players[i]);
        row->SetLeaderboardPosition(int(i) + 1);
        // A row from an earlier, longer list may still carry the Disable flag. It is cleared
        // before the row is marked or shown, or the row could be disabled again.
        row->MarkClean();
        if (row->IsVisible())
            row->MarkDirty(LeaderboardEntryFlags::Data);
        else
            row->Show(true);
    }
    // Rows beyond the last player are disabled: with 8 rows and 5 players, those at index 5, 6 and
    // 7. Their pending flags are cleared first, so only Disable remains.
    for (size_t i = players.size(); i < leaderboardEntries.size(); ++i)
        if (auto* row = leaderboardEntries[i].Get()) {
            row->MarkClean();
            row->MarkDirty(LeaderboardEntryFlags::Disable);
        }
}
