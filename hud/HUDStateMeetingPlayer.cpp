#include "hud/HUDStateMeetingPlayer.h"

#include "core/EventManager.h"
#include "core/TransformExtensions.h"
#include "core/input/InputEvents.h"
#include "platform/engine/GameObject.h"

void HUDStateMeetingPlayer::Init() {
    if (HasInitialized()) return;
    UIComponent::Init();
    auto find = [this](const char* name) -> engine::GameObject* {
        engine::Transform* t = TransformExtensions::FindRecursive(&GetTransform(), name);
        return t ? &t->GetGameObject() : nullptr;
    };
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
}

void HUDStateMeetingPlayer::OnTriggerVote() {
    InputCastVoteEvent e;
    e.targetId = playerId;
    RaiseEvent(e);
}
