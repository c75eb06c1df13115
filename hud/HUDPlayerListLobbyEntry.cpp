/*
 * Shows one player's row in the lobby list and passes kick and add clicks to callbacks given by
 * the owner. InitializeEntry binds a player and calls UpdateView, which clears the row and tries
 * to fill it. If the name has not arrived yet, OnUpdate repeats the try on each frame until it
 * works. A null player hides the whole row.
 */
#include "hud/HUDPlayerListLobbyEntry.h"

#include <algorithm>

#include "core/TransformExtensions.h"
#include "match/GamePlayer.h"
#include "match/LocalPlayerView.h"
#include "match/GameRunner.h"
#include "online/LiveService.h"
#include "online/UserService.h"

namespace {
template <class T>
T* Part(engine::Transform& root, const char* name) {
    engine::Transform* t = TransformExtensions::FindRecursive(&root, name);
    return t ? t->GetGameObject().GetComponent<T>() : nullptr;
}
void SetActive(engine::Component* c, bool active) {
    if (c) c->GetGameObject().SetActive(active);
}
}  // namespace

void HUDPlayerListLobbyEntry::InitializeComponents() {
    if (componentsInitialized) return;
    // Set so that the click listeners are added once. An entry can be bound again to another
    // player, and a second set of listeners would make one click fire twice.
    componentsInitialized = true;
    engine::Transform& t = GetTransform();
    playerLabel = Part<ui::Text>(t, "Username");
    playerId = Part<ui::Text>(t, "PlayerId");
    addButton = Part<ui::Button>(t, "AddButton");
    kickButton = Part<ui::Button>(t, "KickButton");
    crownIcon = Part<ui::Image>(t, "CrownIcon");
    playerColor = Part<ui::Image>(t, "PlayerColor");
    if (ui::Button* b = addButton.Get()) b->onClick.AddListener([this] { OnTriggerAddPlayer(); });
    if (ui::Button* b = kickButton.Get()) b->onClick.AddListener([this] { OnTriggerKickPlayer(); });
}

void HUDPlayerListLobbyEntry::InitializeEntry(GamePlayer* player, Callback kick, Callback add) {
    // Must come first, because UpdateView writes to the parts found here.
    InitializeComponents();
    gamePlayer = player;
    // The click handlers read these members at the time of the click, so a rebound entry uses its
    // new callbacks without new listeners.
    OnTriggerKick = std::move(kick);
    OnTriggerAdd = std::move(add);
    UpdateView();
}

void HUDPlayerListLobbyEntry::UpdateView() {
    if (!gamePlayer) {
        if (ui::Text* l = playerLabel.Get()) l->SetText("");
        // Stops the retry in OnUpdate for a row that no longer has a player.
        waitingForName_ = false;
        GetGameObject().SetActive(false);
        return;
    }
    GetGameObject().SetActive(true);
    // Nothing shows until the name is known: then name, number, colour and buttons together.
    if (ui::Text* l = playerLabel.Get()) l->SetText("");
    if (ui::Text* l = playerId.Get()) l->SetText("");
    SetActive(addButton.Get(), false);
    SetActive(kickButton.Get(), false);
    SetActive(crownIcon.Get(), false);
    waitingForName_ = !TryFill();
}

// Returns false only while the player exists but its name is empty or "...", which asks OnUpdate
// to try again.
bool HUDPlayerListLobbyEntry::TryFill() {
    GamePlayer* p = gamePlayer.Get();
    if (p && (p->name.empty() || p->name == "...")) return false;
    const LocalPlayerView local = LocalPlayerView::Current();
    if (!p || !local) return true;
    if (ui::Text* l = playerLabel.Get()) l->SetText(p->name);
    if (ui::Text* l = playerId.Get()) l->SetText(std::to_string(p->id));
    if (ui::Image* c = playerColor.Get()) c->color = p->looks.color;
    SetActive(addButton.Get(), CanBeAdded());
    SetActive(kickButton.Get(), local.IsLeader());
    SetActive(crownIcon.Get(), p->isLeader);
    return true;
}

void HUDPlayerListLobbyEntry::OnUpdate() {
    // Once filled, the row is not refreshed here; a later change, such as a new leader, needs
    // another UpdateView.
    if (waitingForName_) waitingForName_ = !TryFill();
}

// An add is offered only to a logged-in user whose friend list is loaded, and only for a player
// with a friend code that is not on it.
bool HUDPlayerListLobbyEntry::CanBeAdded() const {
    const GamePlayer* p = gamePlayer.Get();
    if (!p || p->friendCode.empty()) return false;
    auto* users = Singleton<UserService>::HasInstance() ? UserService::Instance() : nullptr;
    if (!users || !users->IsLoggedIn()) return false;
    auto* live = Singleton<LiveService>::HasInstance() ? LiveService::Instance() : nullptr;
    if (!live || !live->GetFriends()) return false;
    const auto& friends = *live->GetFriends();
    // An empty friend list passes, as none_of is true when there is nothing to test.
    return std::none_of(friends.begin(), friends.end(),
                        [&](const ApiFriend& f) { return f.GetFullUserName() == p->friendCode; });
}

void HUDPlayerListLobbyEntry::OnTriggerKickPlayer() {
    // The player is looked up again at the click, so nothing is called if it has gone since the
    // row was filled.
    if (GamePlayer* p = gamePlayer.Get(); p && OnTriggerKick) OnTriggerKick(p);
}

void HUDPlayerListLobbyEntry::OnTriggerAddPlayer() {
    if (GamePlayer* p = gamePlayer.Get(); p && OnTriggerAdd) OnTriggerAdd(p);
}
