/*
 * Runs the merging round: deals the bacteria to random places, follows the dragged one on each
 * update and decides on release whether its pair merges, comes apart or is let go. OnSetup gathers
 * shapes and places, OnOpen resets them and binds the drag events, and the deal has to wait until
 * that reset is done. A drag then passes through OnShapeDragging, CheckShapePosition and
 * OnShapeRelease, which share currentMovingShape, currentTarget and isShapeMoving. The bacteria
 * own their movement and animations; this class tells them when to start.
 */
#include "minigames/bacteria/BacteriumMergeTaskWidget.h"

#include <algorithm>
#include <utility>

#include "core/HapticsService.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/input/Input.h"
#include "tasks/TaskSound.h"

// Appends to both lists without clearing them, so it counts on running once per widget.
void BacteriumMergeTaskWidget::OnSetup() {
    if (auto* t = trunk.Get())
        for (HUDBacterium* b : t->GetGameObject().GetComponentsInChildren<HUDBacterium>(true)) shapes.emplace_back(b);
    if (auto* volume = spawnVolume.Get())
        for (int i = 0; i < volume->ChildCount(); ++i)
            if (auto* rt = volume->GetChild(i)->GetGameObject().GetComponent<ui::RectTransform>())
                positions.emplace_back(rt);
}

void BacteriumMergeTaskWidget::OnOpen() {
    LocalTaskWidget::OnOpen();
    ResetTask();
    // Drops the bindings of an earlier opening first; otherwise one drag would be reported twice.
    Unbind();
    engine::Ref<BacteriumMergeTaskWidget> self(this);
    for (auto& ref : shapes) {
        HUDBacterium* b = ref.Get();
        if (!b) continue;
        Binding binding;
        binding.shape = ref;
        binding.begin = b->OnDragBegin.Add([self](HUDBacterium* shape) {
            if (auto* w = self.Get()) w->OnShapeDragging(shape);
        });
        binding.release = b->OnRelease.Add([self] {
            if (auto* w = self.Get()) w->OnShapeRelease();
        });
        bindings_.push_back(binding);
        b->SetCanBeDragged(true);
    }
    isOpen_ = true;
    // A deal made before ResetTask would be lost, since ResetShape stops the glide and puts the
    // shape back at the centre.
    if (shownBeforeOpen_) {
        shownBeforeOpen_ = false;
        RandomizeInitialPositions();
    }
}

void BacteriumMergeTaskWidget::OnShown() {
    LocalTaskWidget::OnShown();
    if (isOpen_)
        RandomizeInitialPositions();
    else
        shownBeforeOpen_ = true;
}

void BacteriumMergeTaskWidget::OnUpdate() {
    LocalTaskWidget::OnUpdate();
    if (isShapeMoving) CheckShapePosition();
}

void BacteriumMergeTaskWidget::OnClose() {
    Unbind();
    isOpen_ = false;
}

void BacteriumMergeTaskWidget::Unbind() {
    for (auto& b : bindings_)
        if (auto* shape = b.shape.Get()) {
            shape->OnDragBegin.Remove(b.begin);
            shape->OnRelease.Remove(b.release);
        }
    bindings_.clear();
}

void BacteriumMergeTaskWidget::ResetTask() {
    currentMovingShape = {};
    currentTarget = {};
    isShapeMoving = false;
    completedMerges = 0;
    for (auto& ref : shapes)
        if (auto* b = ref.Get()) b->ResetShape();
}

// Shuffles by giving each place a random key and sorting on it. Keys 0.7, 0.2, 0.5 for places 0,
// 1, 2 give the order 1, 2, 0, so shape 0 goes to place 1. No place is dealt twice; surplus
// places, or shapes, are left out.
void BacteriumMergeTaskWidget::RandomizeInitialPositions() {
    auto& random = GetEngine().GetRandom();
    std::vector<std::pair<float, engine::Ref<ui::RectTransform>>> keyed;
    for (auto& p : positions) keyed.emplace_back(random.Value(), p);
    std::stable_sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    for (size_t i = 0; i < shapes.size() && i < keyed.size(); ++i) {
        HUDBacterium* b = shapes[i].Get();
        ui::RectTransform* place = keyed[i].second.Get();
        if (!b || !place) continue;
        b->SetInitialPosition(place->AnchoredPosition());
        b->SetRandomMovement();
    }
}

void BacteriumMergeTaskWidget::OnShapeDragging(HUDBacterium* shape) {
    currentMovingShape = engine::Ref<HUDBacterium>(shape);
    currentTarget = {};
    // The twin is the first other shape with the same id.
    for (auto& ref : shapes)
        if (ref.Get() && ref.Get() != shape && ref->GetId() == shape->GetId()) {
            currentTarget = ref;
            break;
        }
    isShapeMoving = true;
    // Locks the rest so that one drag runs at a time; SetShapesDraggable unlocks them after the
    // release.
    for (auto& ref : shapes)
        if (ref.Get() && ref.Get() != shape) ref->SetCanBeDragged(false);
}

void BacteriumMergeTaskWidget::SnapShapeToHole() {
    HUDBacterium* moving = currentMovingShape.Get();
    HUDBacterium* target = currentTarget.Get();
    if (!moving || !target) return;
    const engine::Vector3 at = moving->GetTransform().Position();
    const engine::Vector3 to = target->GetTransform().Position();
    moving->GetTransform().SetPosition({to.x, to.y, at.z});
}

void BacteriumMergeTaskWidget::CheckShapePosition() {
    HUDBacterium* moving = currentMovingShape.Get();
    HUDBacterium* target = currentTarget.Get();
    if (!moving || !target) return;
    // Measured from the pointer, not from the shape: a snapped shape sits on its twin, so only the
    // pointer can show that the player has pulled away. An offset of (36, 48) gives 3600, which
    // still snaps at a limit of 60 * 60.
    const engine::Vector2 d = input::Input::Current().MousePosition() - target->ScreenPosition();
    const bool snapping = d.SqrMagnitude() <= minimumDistanceToSnap;
    moving->SetIsSnapping(snapping);
    if (snapping) SnapShapeToHole();
    // Acts on a change only, because PreviewMerged starts a tween and may play a sound, which
    // would otherwise restart on each update.
    if (snapping != moving->GetIsPreviewing()) {
        target->GetGameObject().SetActive(!snapping);
        moving->PreviewMerged(snapping);
    }
}

void BacteriumMergeTaskWidget::OnShapeRelease() {
    HUDBacterium* moving = currentMovingShape.Get();
    HUDBacterium* target = currentTarget.Get();
    if (!moving || !target) return;
    isShapeMoving = false;
    if (moving->GetIsSnapping()) {
        bool bad = false;
        // Rolled before SetIsMerged below sets wasMerged. A pair that has come apart once
        // therefore merges well the next time, until a reset.
        if (!moving->GetWasMerged() && !target->GetWasMerged())
            bad = badMergedChance > 0 && GetEngine().GetRandom().Value() <= badMergedChance;
        for (HUDBacterium* b : {moving, target}) {
            b->SetIsMerged(true, !bad);
            b->SetIsSnapping(false);
            b->SetCanBeDragged(false);
        }
        // Reads the success flag just set, so it must follow the loop.
        moving->Merge();
        target->GetGameObject().SetActive(false);
        if (bad) {
            UnMergeShapes();
            return;
        }
        ++completedMerges;
        currentMovingShape = {};
        currentTarget = {};
        TaskSound::Play(kMergedSound);
        PlayHaptic(haptics::HapticType::LightImpact);
    }
    SetShapesDraggable();
    // Six shapes make three pairs, so the third good merge completes the task.
    if (completedMerges >= shapes.size() / 2) CompletedTask();
}

void BacteriumMergeTaskWidget::UnMergeShapes() {
    if (auto* m = currentMovingShape.Get()) m->UnMerge(false);
    if (auto* t = currentTarget.Get()) t->UnMerge(true);
    currentMovingShape = {};
    currentTarget = {};
    // Skips the two that are coming apart, as they still count as merged; UnMerge frees them
    // itself after 2 seconds.
    SetShapesDraggable();
    PlayHaptic(haptics::HapticType::Failure);
}

void BacteriumMergeTaskWidget::SetShapesDraggable() {
    for (auto& ref : shapes)
        if (auto* b = ref.Get(); b && !b->IsMerged()) b->SetCanBeDragged(true);
}
