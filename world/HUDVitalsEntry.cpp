#include "world/HUDVitalsEntry.h"

#include "core/assets/AssetManager.h"
#include "match/GamePlayer.h"
#include "platform/engine/GameObject.h"
#include "platform/tween/Sequence.h"
#include "platform/tween/TransformTweens.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace {
// A descendant at any depth.
engine::Transform* FindRecursive(engine::Transform& t, const std::string& name) {
    for (int i = 0; i < t.ChildCount(); ++i) {
        engine::Transform* child = t.GetChild(i);
        if (child->GetGameObject().Name() == name) return child;
        if (engine::Transform* found = FindRecursive(*child, name)) return found;
    }
    return nullptr;
}

// Puts the named sprite on the image of a part; a sprite that does not load leaves the image as it was.
void ShowSprite(engine::Transform* part, const std::string& path) {
    auto* image = part ? part->GetGameObject().GetComponent<ui::Image>() : nullptr;
    auto* assets = AssetManager::Instance();
    if (!image || !assets || path.empty()) return;
    if (auto sprite = assets->GetAsset<render::Sprite>(path)) image->sprite = std::move(sprite);
}
}  // namespace

void HUDVitalsEntry::InitializeEntry() {
    rectTransform = GetGameObject().GetComponent<ui::RectTransform>();
    background = GetGameObject().GetComponent<ui::Image>();
    avatar = FindRecursive(GetTransform(), "Avatar");
    status = FindRecursive(GetTransform(), "StatusIcon");
    playerNameText = FindRecursive(GetTransform(), "Name");
}

void HUDVitalsEntry::Render() {
    GamePlayer* shown = player.Get();
    if (!shown) {
        GetGameObject().SetActive(false);
        return;
    }
    GetGameObject().SetActive(true);
    nameText = shown->name;
    if (auto* label = playerNameText ? playerNameText->GetGameObject().GetComponent<ui::Text>() : nullptr)
        label->SetText(nameText);
    SetAlive(!shown->isDead);
}

void HUDVitalsEntry::SetAlive(bool alive) {
    backgroundColor = alive ? aliveEntryColor : deadEntryColor;
    if (auto* image = background.Get()) image->color = backgroundColor;
    statusSprite = alive ? aliveStatusSprite : deadStatusSprite;
    avatarSprite = alive ? aliveAvatarSprite : deadAvatarSprite;
    ShowSprite(status.Get(), statusSprite);
    ShowSprite(avatar.Get(), avatarSprite);
    if (alive) {
        if (!IsBeating()) AnimateHeart();
        return;
    }
    if (auto* icon = status.Get()) icon->SetLocalScale({1, 1, 1});
    TryKillHeartbeatSequence();
}

bool HUDVitalsEntry::IsBeating() const { return heartbeat_ && heartbeat_->IsActive(); }

void HUDVitalsEntry::AnimateHeart() {
    engine::Transform* icon = status.Get();
    if (!icon) return;
    heartbeat_ = tween::NewSequence();
    heartbeat_->AppendInterval(kBeatDelay);
    heartbeat_->Append(tween::LocalScale(icon, kBeatScale, kBeatTime));
    heartbeat_->Append(tween::LocalScale(icon, 1.0f, kBeatTime));
    engine::Ref<HUDVitalsEntry> self(this);
    heartbeat_->AppendCallback([self] {
        if (!self) return;
        const GamePlayer* shown = self->player.Get();
        if (shown && !shown->isDead) self->AnimateHeart();
    });
}

void HUDVitalsEntry::TryKillHeartbeatSequence() {
    if (auto running = std::move(heartbeat_))
        if (running->IsActive()) running->Kill(true);
}

void HUDVitalsEntry::SetAnchoredPosition(engine::Vector2 position) {
    if (auto* rt = rectTransform.Get()) rt->SetAnchoredPosition(position);
}

void HUDVitalsEntry::SetPlayer(GamePlayer* value) { player = value; }
