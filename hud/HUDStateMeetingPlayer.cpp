/*
 * Draws one player's card in the meeting and sends a vote when its button is clicked. Init finds
 * the child objects and attaches the click; after that Refresh runs every frame and on
 * SetPlayerData, reading the player and the votes from the current runner. The card therefore
 * keeps only the player's id and colour, and a click changes nothing on it until the vote appears
 * in the runner.
 */
#include "hud/HUDStateMeetingPlayer.h"

#include "core/EventManager.h"
#include "core/TransformExtensions.h"
#include "core/input/InputEvents.h"
#include "match/GamePlayer.h"
#include "match/LocalPlayerView.h"
#include "match/GameRunner.h"
#include "platform/engine/GameObject.h"

void HUDStateMeetingPlayer::Init() {
    // A second call must not pass, or the button would get a second listener and each click would
    // vote twice.
    if (HasInitialized()) return;
    UIComponent::Init();
    auto find = [this](const char* name) -> engine::GameObject* {
        engine::Transform* t = TransformExtensions::FindRecursive(&GetTransform(), name);
        return t ? &t->GetGameObject() : nullptr;
    };
    // References that are already set are kept; the search by name only fills the gaps.
    if (!nameLabel)
        if (auto* g = find("NameLabel")) nameLabel = g->GetComponent<ui::Text>();
    if (!voteButton)
        if (auto* g = find("VoteButton")) voteButton = g->GetComponent<ui::Button>();
    if (!voteIndicator)
        if (auto* g = find("VoteIndicator")) voteIndicator = g;
    if (ui::Button* b = voteButton.Get()) {
        engine::Ref<HUDStateMeetingPlayer> self(this);
        clickListener_ = b->onClick.AddListener([self] {
            if (auto* card = self.Get()) card->OnTriggerVote();
        });
    }
}

void HUDStateMeetingPlayer::OnDestroy() {
    UIComponent::OnDestroy();
    if (ui::Button* b = voteButton.Get(); b && clickListener_) b->onClick.RemoveListener(clickListener_);
}

void HUDStateMeetingPlayer::SetPlayerData(uint8_t id, engine::Color color) {
    playerId = id;
    playerColor = color;
    Refresh();
}

void HUDStateMeetingPlayer::OnUpdate() { Refresh(); }

void HUDStateMeetingPlayer::Refresh() {
    GameRunner* runner = GameRunner::Current();
    GamePlayer* player = nullptr;
    if (runner)
        if (auto it = runner->Players().find(playerId); it != runner->Players().end()) player = it->second.Get();
    // The name is written before the death check, so a dead player's dimmed card still carries it.
    if (player)
        if (ui::Text* label = nameLabel.Get()) label->SetText(player->name);
    if (!player || player->isDead) {
        DisableCard();
        return;
    }
    // Undoes the dimming of DisableCard. From here a player was found, which implies that the
    // runner exists.
    SetAlpha(1);
    if (engine::GameObject* mark = voteIndicator.Get()) mark->SetActive(runner->Votes().count(playerId) > 0);
    if (ui::Button* b = voteButton.Get()) {
        const LocalPlayerView local = LocalPlayerView::Current();
        const bool localVoted = local && runner->Votes().count(local.Id()) > 0;
        // The button needs a local player who is neither dead nor listed among the voters; with no
        // local player known it stays visible.
        b->GetGameObject().SetActive(!(local && local.IsDead()) && !localVoted);
    }
}

void HUDStateMeetingPlayer::DisableCard() {
    SetAlpha(0.5f);
    if (ui::Button* b = voteButton.Get()) b->GetGameObject().SetActive(false);
}

void HUDStateMeetingPlayer::OnTriggerVote() {
    InputCastVoteEvent e;
    e.targetId = playerId;
    RaiseEvent(e);
}
