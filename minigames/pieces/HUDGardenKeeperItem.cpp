/*
 * Runs one pop-up as a sequence: rise to showPosition, wait, sink to hidePosition, then OnHide
 * calls the owner's callback. A tap reports the click first and then deactivates the object, whose
 * OnDisable ends the sequence early. That early end also runs the completion, so the callback
 * follows a tap as well as a timeout.
 */
#include "minigames/pieces/HUDGardenKeeperItem.h"

#include "core/HapticsService.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UITweens.h"
#include "tasks/TaskSound.h"

namespace {
constexpr float kMoveTime = 0.15f;
}

void HUDGardenKeeperItem::SetSprite(std::shared_ptr<render::Sprite> sprite) {
    if (auto* image = itemImage.Get()) image->sprite = std::move(sprite);
}

void HUDGardenKeeperItem::TryKillTweenSequence() {
    // The member is emptied before the kill because Kill(true) runs the completion, and a callback
    // there may come back into this item.
    auto running = showItemSequence;
    showItemSequence.reset();
    if (running && running->IsActive()) running->Kill(true);
}

void HUDGardenKeeperItem::ShowItem(std::function<void()> onSequenceCompleted) {
    OnSequenceCompleted = std::move(onSequenceCompleted);
    TryKillTweenSequence();
    // The index must stay within 0 to 2, the size of showUpSounds.
    TaskSound::Play(showUpSounds[static_cast<size_t>(GetEngine().GetRandom().Range(0, 3))]);
    GetGameObject().SetActive(true);
    auto* rt = GetGameObject().GetComponent<ui::RectTransform>();
    if (!rt) return;
    rt->SetAnchoredPosition(hidePosition);
    auto up = ui::AnchorPosTo(rt, showPosition, kMoveTime);
    up->SetEase(tween::Ease::OutExpo);
    auto down = ui::AnchorPosTo(rt, hidePosition, kMoveTime);
    down->SetEase(tween::Ease::OutExpo);
    // The delay is the time spent fully up. A showDuration of 1 gives 0.15 + 1 + 0.15 = 1.3 s in
    // all.
    down->SetDelay(showDuration);
    showItemSequence = tween::NewSequence();
    showItemSequence->Append(up).Append(down);
    engine::Ref<HUDGardenKeeperItem> self(this);
    showItemSequence->OnComplete([self] {
        if (auto* item = self.Get()) item->OnHide();
    });
}

void HUDGardenKeeperItem::OnHide() {
    if (OnSequenceCompleted) OnSequenceCompleted();
}

void HUDGardenKeeperItem::OnClicked() {
    if (onClicked) onClicked(*this);
    TaskSound::Play(pointsSFX);
    PlayHaptic(haptics::HapticType::LightImpact);
    GetGameObject().SetActive(false);
}
