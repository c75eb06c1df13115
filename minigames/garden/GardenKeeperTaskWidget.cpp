/*
 * Runs the graveyard shooting game on top of the waste disposal task. Setup collects the graves
 * and listens for them becoming busy or free, which keeps a list of those able to receive an item.
 * Each spawn picks a grave and an item at random from the lists, and a click on the item comes
 * back here to add its points and refresh the score text.
 */
#include "minigames/garden/GardenKeeperTaskWidget.h"

#include <algorithm>

#include "core/CompositeFormat.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Mathf.h"
#include "platform/input/Input.h"

void GardenKeeperTaskWidget::OnSetup() {
    engine::Ref<GardenKeeperTaskWidget> self(this);
    onDisposableClicked = [self](IClickable& clicked) {
        // The cast yields null for any other kind of clickable, which OnItemCliked ignores.
        if (auto* w = self.Get()) w->OnItemCliked(dynamic_cast<HUDGardenKeeperItem*>(&clicked));
    };
    tombstones.clear();
    graves_.clear();
    if (auto* parent = tombstonesContainer.Get())
        for (HUDTombstone* t : parent->GetGameObject().GetComponentsInChildren<HUDTombstone>(true)) {
            t->Initialize();
            t->onBussy = [self](HUDTombstone& grave) {
                if (auto* w = self.Get()) w->RemoveTombstone(grave);
            };
            t->onFree = [self](HUDTombstone& grave) {
                if (auto* w = self.Get()) w->AddTombstone(grave);
            };
            // Two lists: tombstones shrinks and grows as graves become busy and free, while
            // graves_ keeps them all for the final clean-up.
            tombstones.emplace_back(t);
            graves_.emplace_back(t);
        }
}

void GardenKeeperTaskWidget::OnOpen() {
    WasteDisposalTaskWidget::OnOpen();
    if (auto* vfx = shootVFX.Get()) vfx->SetActive(false);
    if (auto* vfx = onHitVFX.Get()) vfx->SetActive(false);
    WriteScore();
}

void GardenKeeperTaskWidget::WriteScore() {
    if (auto* text = scoreText.Get()) text->SetText(StringFormat(SCORE_FORMAT, currentScore, maxScore));
}

void GardenKeeperTaskWidget::AddTombstone(HUDTombstone& tombstone) {
    // A grave listed twice would be drawn twice as often and could be picked while busy, since an
    // entry is meant to stand for one free grave.
    for (auto& t : tombstones)
        if (t.Get() == &tombstone) return;
    tombstones.emplace_back(&tombstone);
}

void GardenKeeperTaskWidget::RemoveTombstone(HUDTombstone& tombstone) {
    std::erase_if(tombstones, [&](const engine::Ref<HUDTombstone>& t) { return t.Get() == &tombstone; });
}

void GardenKeeperTaskWidget::SpawnItem() {
    // With no free grave or no item kinds this spawn is skipped; an empty list would also give the
    // random index nothing to choose from.
    if (tombstones.empty() || gardenItemDatas.empty()) return;
    auto& random = GetEngine().GetRandom();
    HUDTombstone* grave = tombstones[static_cast<size_t>(random.Range(0, static_cast<int>(tombstones.size())))].Get();
    if (!grave) return;
    grave->SetGardenItemData(
        gardenItemDatas[static_cast<size_t>(random.Range(0, static_cast<int>(gardenItemDatas.size())))]);
    grave->ShowItem();
    // Attached on each spawn, so that a click on the shown item reaches this widget.
    if (auto* item = grave->GetTombstoneItem()) item->onClicked = onDisposableClicked;
}

void GardenKeeperTaskWidget::Restart(engine::GameObject* vfx, engine::Vector3 at) {
    if (!vfx) return;
    // Switching off and on again restarts an effect that is still active from an earlier hit; the
    // move happens in between, so it does not show at the old place.
    vfx->SetActive(false);
    vfx->GetTransform().SetPosition(at);
    vfx->SetActive(true);
}

void GardenKeeperTaskWidget::OnShoot() {
    WasteDisposalTaskWidget::OnShoot();
    const engine::Vector2 p = input::Input::Current().MousePosition();
    Restart(shootVFX.Get(), {p.x, p.y, 0});
}

float GardenKeeperTaskWidget::GetScoreFillValue() {
    // Items can carry negative points, so the clamp keeps the gauge within 0 to 1: 30 of 100 gives
    // 0.3, -10 gives 0. A target of zero counts as full and avoids the division.
    return maxScore != 0 ? engine::Mathf::Clamp01(static_cast<float>(currentScore) / static_cast<float>(maxScore))
                         : 1.0f;
}

void GardenKeeperTaskWidget::OnItemCliked(HUDGardenKeeperItem* item) {
    // Hits after completion no longer change the score.
    if (!item || isCompleted) return;
    Restart(onHitVFX.Get(), item->GetTransform().Position());
    AddScore(item->GetPoints());
    WriteScore();
}

void GardenKeeperTaskWidget::CompletedTask() {
    WasteDisposalTaskWidget::CompletedTask();
    // Goes through graves_ because a busy grave, the one likely to have an item up, is missing
    // from tombstones.
    for (auto& ref : graves_)
        if (auto* grave = ref.Get())
            if (auto* item = grave->GetTombstoneItem()) item->ForceHideItem();
}
