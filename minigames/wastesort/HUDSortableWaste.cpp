/*
 * Drives one piece of rubbish through its drop, its dragging and its contact with a bin.
 * SetInitialPosition animates the drop and locks the piece until it lands; after that the pointer
 * events only set flags and scale, and OnLateUpdate does the moving. canDrag decides who controls
 * the position, the tweens or the drag code. Init must run first, since it finds the components
 * the other methods rely on.
 */
#include "minigames/wastesort/HUDSortableWaste.h"

#include "core/HapticsService.h"
#include "minigames/wastesort/HUDSortableArea.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Random.h"
#include "platform/input/Input.h"
#include "platform/tween/Ease.h"
#include "platform/tween/TransformTweens.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/UITweens.h"
#include "tasks/TaskSound.h"

void HUDSortableWaste::Init() {
    rect_ = engine::Ref<ui::RectTransform>(GetGameObject().GetComponent<ui::RectTransform>());
    mCollider = engine::Ref<physics::Collider2D>(GetGameObject().GetComponent<physics::Collider2D>());
    mRigidbody = engine::Ref<physics::Rigidbody2D>(GetGameObject().GetComponent<physics::Rigidbody2D>());
    // The sound is picked here once, so wasteColor must be set before Init. Orange and None share
    // the default.
    switch (wasteColor) {
        case SortableWasteColor::Blue:
            GRAB_SFX = "Sounds/SFX/SFX_BoneMinigame1";
            break;
        case SortableWasteColor::Red:
            GRAB_SFX = "Sounds/SFX/SFX_GrabMetal";
            break;
        case SortableWasteColor::Green:
            GRAB_SFX = "Sounds/SFX/SFX_GrabGrass";
            break;
        default:
            GRAB_SFX = "Sounds/SFX/SFX_GrabPlastic";
            break;
    }
}

// Collider and body are switched together, so a piece being animated neither touches a bin nor is
// moved by physics.
void HUDSortableWaste::SetColliderActive(bool on) {
    if (auto* c = mCollider.Get()) c->SetEnabled(on);
    if (auto* b = mRigidbody.Get()) b->SetSimulated(on);
}

// Moving the pointer out empties the member before the kill, so a second call finds nothing to do.
void HUDSortableWaste::TryKillInitialPositionSequence() {
    if (auto seq = std::move(setInitialPositionSequence); seq && seq->IsActive()) seq->Kill(false);
}

void HUDSortableWaste::ResetWaste() {
    const engine::Vector3 p = GetTransform().Position();
    initialPosition = {p.x, p.y};
    dragging = false;
    GetTransform().SetLocalScale({1, 1, 1});
    GetTransform().SetLocalEulerAngles({0, 0, 0});
    targetDirection = {};
    targetPosition = {};
    // With no magnitude left, drift from an earlier drag cannot carry the piece away after the
    // reset. canDrag is not changed here; the caller sets it.
    magnitude = 0;
    if (auto* rt = rect_.Get()) rt->SetAnchoredPosition({0, 100});
    TryKillInitialPositionSequence();
}

void HUDSortableWaste::SetInitialPosition(engine::Vector2 position) {
    auto& random = GetEngine().GetRandom();
    ui::RectTransform* rt = rect_.Get();
    if (!rt) return;
    rt->SetAnchoredPosition({random.Range(-7.5f, 7.5f), 80.0f + static_cast<float>(random.Range(0, 30))});
    SetColliderActive(false);
    // OnLateUpdate writes the position on each frame while canDrag is true and would fight the
    // drop tweens.
    canDrag = false;
    TryKillInitialPositionSequence();
    auto seq = tween::NewSequence();
    // The random wait staggers the pieces. With a fall of 0.35 s and a sideways slide of 0.5 s, a
    // piece becomes draggable between 0.85 and 1.35 s after the call.
    seq->AppendInterval(random.Range(0.0f, 0.5f));
    // The fall keeps the starting x and changes only the height; the second tween then brings the
    // piece to its slot.
    auto fall = ui::AnchorPosTo(rt, {rt->AnchoredPosition().x, position.y}, 0.35f);
    fall->SetEase(tween::Ease::InCubic);
    seq->Append(fall);
    seq->Append(ui::AnchorPosTo(rt, position, 0.5f));
    engine::Ref<HUDSortableWaste> self(this);
    seq->OnComplete([self] {
        if (auto* w = self.Get()) {
            w->SetColliderActive(true);
            w->setInitialPositionSequence.reset();
            w->canDrag = true;
        }
    });
    setInitialPositionSequence = seq;
}

void HUDSortableWaste::ScaleTo(float scale) {
    // The running scale tween is ended first, so that two tweens never write the scale at once.
    if (auto running = std::move(scaleTween_); running && running->IsActive()) running->Kill(true);
    scaleTween_ = tween::LocalScale(&GetTransform(), scale, 0.15f);
}

void HUDSortableWaste::OnPointerDown(ui::PointerEventData&) {
    if (!canDrag) return;
    dragging = true;
    ScaleTo(1.2f);
    TaskSound::Play(GRAB_SFX);
    PlayHaptic(haptics::HapticType::LightImpact);
}

void HUDSortableWaste::OnPointerUp(ui::PointerEventData& e) {
    if (!canDrag) return;
    dragging = false;
    ScaleTo(1);
    const engine::Vector3 at = GetTransform().Position();
    targetPosition = {e.position.x, e.position.y, at.z};
    const float dx = targetPosition.x - at.x, dy = targetPosition.y - at.y;
    // Compares squared distances, so the limit is 5 units. An offset of (3, 4) gives 25 and stops
    // the piece dead; (6, 0) gives 36 and lets it drift on.
    if (dx * dx + dy * dy <= 25) {
        targetDirection = {};
        magnitude = 0;
    }
}

void HUDSortableWaste::OnLateUpdate() {
    if (!canDrag) return;
    const engine::Vector3 at = GetTransform().Position();
    initialPosition = {at.x, at.y};
    const float dt = GetEngine().GetTime().DeltaTime();
    if (dragging) {
        finalPosition = input::Input::Current().MousePosition();
        // The whole offset to the pointer, not a unit vector, so a distant piece moves faster.
        // Pointer and world position are subtracted directly and must use the same units.
        targetDirection = finalPosition - initialPosition;
        // The share of the offset covered this frame. At 0.02 s and a multiplier of 1.5 it is
        // 0.03, so a gap of 100 closes by 3.
        magnitude = magnitudeMultiplier * dt;
    } else {
        // After release the last offset is kept while its share shrinks by the frame time: 0.03
        // becomes 0.01, then 0, which ends the drift.
        magnitude = magnitude - dt < 0 ? 0 : magnitude - dt;
    }
    targetPosition = {at.x + targetDirection.x * magnitude, at.y + targetDirection.y * magnitude, at.z};
    GetTransform().SetPosition(targetPosition);
}

void HUDSortableWaste::OnCollisionEnter2D(const physics::Collision2D& collision) {
    const physics::Collider2D* other = collision.collider;
    const auto* bin = other ? other->GetGameObject().GetComponent<HUDSortableArea>() : nullptr;
    // May report the same piece more than once, as each new contact with its bin comes here; the
    // listener has to ignore repeats.
    if (bin && bin->wasteColor == wasteColor) OnWasteSortered.Invoke(*this);
}

// The tweens act on this object's transform, so they are ended before it goes away.
void HUDSortableWaste::OnDestroy() {
    TryKillInitialPositionSequence();
    if (auto running = std::move(scaleTween_); running && running->IsActive()) running->Kill(false);
}
