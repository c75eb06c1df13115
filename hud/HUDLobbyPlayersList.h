#pragma once
// The lobby's list of the other players, rebuilt when players, friends or the local player
// change: players who can be added as friends first; the leader removes a player after a
// confirmation.
#include <vector>

#include "hud/HUDPlayerListLobbyEntry.h"
#include "ui/UIComponent.h"

class GamePlayer;
struct GamePlayerFoundEvent;
struct GamePlayerGoneEvent;
struct LiveFriendsUpdatedEvent;
struct GameLocalPlayerStateUpdatedEvent;

class HUDLobbyPlayersList : public UIComponent {
public:
    static constexpr const char* kEntry = "Prefabs/UI/HUD/PlayersLobbyList/HUDPlayerListLobbyEntry";

    void OnInit() override;
    void UpdateEntries();
    void SortEntries();
    // Asks for confirmation, then raises InputKickPlayerEvent for the player.
    void OnTriggerKick(const GamePlayer* player);
    void OnTriggerAdd(const GamePlayer* player);

    engine::Ref<engine::Transform> playersListParent;
    std::vector<engine::Ref<HUDPlayerListLobbyEntry>> playerEntries;

protected:
    void OnDestroy() override;

private:
    void OnPlayerFound(const GamePlayerFoundEvent&) { UpdateEntries(); }
    void OnPlayerGone(const GamePlayerGoneEvent&) { UpdateEntries(); }
    void OnFriendsUpdated(const LiveFriendsUpdatedEvent&) { UpdateEntries(); }
    void OnLocalPlayerUpdated(const GameLocalPlayerStateUpdatedEvent&) { UpdateEntries(); }
    bool hasTemplate_ = false;
};
