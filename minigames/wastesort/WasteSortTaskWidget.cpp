/*
 * Runs the sorting game: collects pieces and landing slots from its containers, drops the pieces
 * on shuffled slots and counts those that reach the right bin. Pieces report through their event
 * to OnWasteSortered, which takes them out of play, animates them away and completes the task with
 * the last one. The drop needs both the reset in OnOpen and the show hook, and two flags let these
 * come in either order. Closing, disabling and destroying all end the loop sound and the sorting
 * animation.
 */
#include "minigames/wastesort/WasteSortTaskWidget.h"

#include <algorithm>

#include "core/HapticsService.h"
#include "core/IEnumerableExtensions.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Random.h"
#include "platform/tween/TransformTweens.h"
#include "platform/tween/Tweens.h"
#include "tasks/TaskSound.h"

void WasteSortTaskWidget::OnSetup() {
    wastes.clear();
    positions.clear();
    if (auto* container = wasteContainer.Get())
        for (auto* w : container->GetGameObject().GetComponentsInChildren<HUDSortableWaste>(true))
            wastes.emplace_back(w);
    if (auto* container = positionsContainer.Get())
        for (auto* rt : container->GetGameObject().GetComponentsInChildren<ui::RectTransform>(true))
            if (rt != container) positions.emplace_back(rt);
    engine::Ref<WasteSortTaskWidget> self(this);
    // Runs parallel to wastes, with -1 for an entry that has no listener, so the order of wastes
    // must not change afterwards.
    listeners_.assign(wastes.size(), -1);
    for (size_t i = 0; i < wastes.size(); ++i)
        if (auto* w = wastes[i].Get()) {
            w->Init();
            listeners_[i] = w->OnWasteSortered.AddListener([self](HUDSortableWaste& piece) {
                if (auto* widget = self.Get()) widget->OnWasteSortered(piece);
            });
        }
}

void WasteSortTaskWidget::OnOpen() {
    LocalTaskWidget::OnOpen();
    ResetTask();
    TryKillLoopSFX();
    loopSource = TaskSound::PlayLooping(kLoop);
    // Set after the reset, because ResetWaste would cancel a drop that had already begun.
    opened_ = true;
    // Shown without an animation, the show hook ran before this reset: drop the pieces now.
    if (dropPending_) {
        dropPending_ = false;
        RandomizePositions();
    }
}

// Drops the pieces if the reset is done; otherwise it leaves a note for OnOpen to do so.
void WasteSortTaskWidget::OnShown() {
    LocalTaskWidget::OnShown();
    if (opened_)
        RandomizePositions();
    else
        dropPending_ = true;
}

void WasteSortTaskWidget::ResetTask() {
    // Ended before the pieces are reset, or the animation could go on turning, shrinking and
    // moving a piece that was just put back.
    if (auto seq = std::move(sortedSquence); seq && seq->IsActive()) seq->Kill(true);
    sortedWaste = 0;
    for (auto& ref : wastes)
        if (auto* w = ref.Get()) {
            w->canDrag = true;
            w->ResetWaste();
        }
    sortedWastes.clear();
}

// Pairs pieces with shuffled slots by index, so no slot is used twice. With fewer slots than
// pieces, the extra pieces stay where ResetWaste put them.
void WasteSortTaskWidget::RandomizePositions() {
    std::vector<engine::Ref<ui::RectTransform>> slots;
    for (const auto& p : IEnumerableExtensions::Shuffle(positions, GetEngine().GetRandom())) slots.push_back(p);
    for (size_t i = 0; i < wastes.size() && i < slots.size(); ++i)
        if (auto* w = wastes[i].Get())
            if (auto* slot = slots[i].Get()) w->SetInitialPosition(slot->AnchoredPosition());
}

void WasteSortTaskWidget::OnWasteSortered(HUDSortableWaste& waste) {
    // A piece can touch its bin several times; counting it twice would finish the task too early.
    for (const auto& s : sortedWastes)
        if (s.Get() == &waste) return;
    sortedWastes.emplace_back(&waste);
    waste.SetCanDrag(false);
    waste.SetColliderActive(false);
    ++sortedWaste;
    engine::Transform& t = waste.GetTransform();
    engine::Vector3 target = t.Position();
    // Sends the piece 250 units along its own axes, as they stand at this moment: blue to the
    // left, red and green to the right, orange downwards.
    switch (waste.wasteColor) {
        case SortableWasteColor::Blue:
            target = target - t.Right() * 250;
            break;
        case SortableWasteColor::Red:
        case SortableWasteColor::Green:
            target = target + t.Right() * 250;
            break;
        case SortableWasteColor::Orange:
            target = target - t.Up() * 250;
            break;
        default:
            break;
    }
    TaskSound::Play(std::string(kSuck) + std::to_string(GetEngine().GetRandom().Range(1, 5)));
    TaskSound::Play(kStepDoneSound);
    PlayHaptic(haptics::HapticType::MediumImpact);
    engine::Vector3 euler = t.EulerAngles();
    // Half a turn from the present angle. The two joined tweens run alongside it, so the piece
    // spins, shrinks and leaves within the same 0.75 s.
    euler.z += 180;
    auto seq = tween::NewSequence();
    seq->Append(tween::Rotate(&t, euler, 0.75f));
    seq->Join(tween::LocalScale(&t, 0.0f, 0.75f));
    seq->Join(tween::Move(&t, target, 0.75f));
    sortedSquence = seq;
    // The target is the number of pieces found in OnSetup: with six of them, the sixth sorted
    // piece completes the task.
    if (sortedWaste >= static_cast<int>(wastes.size())) {
        TryKillLoopSFX();
        CompletedTask();
    }
}

void WasteSortTaskWidget::TryKillLoopSFX() { TaskSound::Stop(loopSource); }

void WasteSortTaskWidget::TryKillSortSequence() {
    if (auto seq = std::move(sortedSquence); seq && seq->IsActive()) seq->Kill(false);
}

void WasteSortTaskWidget::OnClose() {
    LocalTaskWidget::OnClose();
    // Both flags are cleared so that the next opening again waits for its own reset before
    // dropping pieces.
    opened_ = dropPending_ = false;
    TryKillLoopSFX();
    TryKillSortSequence();
}

void WasteSortTaskWidget::OnDisable() {
    TryKillLoopSFX();
    TryKillSortSequence();
    LocalTaskWidget::OnDisable();
}

void WasteSortTaskWidget::OnDestroy() {
    // The pieces are separate objects, so each listener is taken off by the id stored at the same
    // index; -1 marks one that was never added.
    for (size_t i = 0; i < wastes.size() && i < listeners_.size(); ++i)
        if (auto* w = wastes[i].Get(); w && listeners_[i] >= 0) w->OnWasteSortered.RemoveListener(listeners_[i]);
    listeners_.clear();
    TryKillLoopSFX();
    TryKillSortSequence();
    LocalTaskWidget::OnDestroy();
}
