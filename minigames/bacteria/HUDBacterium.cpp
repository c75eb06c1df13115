/*
 * Moves, drags and animates one bacterium. While free, it is driven by its physics body, with
 * SetRandomMovement giving the first push and OnCollisionEnter2D setting the velocity after a
 * contact; while held, the body is not simulated and OnDrag places the transform. PreviewMerged,
 * Merge and UnMerge swap the sprite among three images and run the scale and position animations
 * when the widget asks. Their callbacks hold a Ref and look the component up again, since it may
 * be gone by the time they run.
 */
#include "minigames/bacteria/HUDBacterium.h"

#include <cmath>

#include "core/CompositeFormat.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/tween/TransformTweens.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/RectTransformUtility.h"
#include "platform/ui/UITweens.h"
#include "tasks/TaskSound.h"

namespace {

constexpr float kDegToRad = 3.14159265f / 180;

void KillTween(tween::TweenPtr& t) {
    if (t && t->IsActive()) t->Kill(false);
    t.reset();
}

void KillSequence(tween::SequencePtr& s) {
    if (s && s->IsActive()) s->Kill(false);
    s.reset();
}

}  // namespace

void HUDBacterium::OnCreate() {
    rectTransform = engine::Ref<ui::RectTransform>(GetGameObject().GetComponent<ui::RectTransform>());
    image = engine::Ref<ui::Image>(GetGameObject().GetComponent<ui::Image>());
    rigidbody2D = engine::Ref<physics::Rigidbody2D>(GetGameObject().GetComponent<physics::Rigidbody2D>());
    // Without a parent that has a RectTransform the container stays empty, and OnDrag then moves
    // nothing.
    if (engine::Transform* parent = GetTransform().Parent())
        containerRectTransform =
            engine::Ref<ui::RectTransform>(parent->GetGameObject().GetComponent<ui::RectTransform>());
}

void HUDBacterium::OnDestroy() { KillTweens(); }

void HUDBacterium::KillTweens() {
    KillTween(scale_);
    KillTween(move_);
    KillSequence(mergeSequence);
    KillSequence(unmergeSequence_);
}

void HUDBacterium::SetIsMerged(bool value, bool mergedSuccessfully) {
    isMergedSuccessfully = mergedSuccessfully;
    isMerged = value;
    // Set here and cleared only by ResetShape, so it outlives an unmerge and tells the widget that
    // this one has had its first try.
    if (value) wasMerged = true;
}

engine::Vector2 HUDBacterium::ScreenPosition() const {
    const engine::Vector3 p = GetTransform().Position();
    return {p.x, p.y};
}

void HUDBacterium::ScaleTo(float scale, float duration, tween::Ease ease) {
    // Two scale tweens at once would fight over the same value, so the new one replaces the old.
    KillTween(scale_);
    scale_ = tween::LocalScale(&GetTransform(), scale, duration);
    scale_->SetEase(ease);
}

void HUDBacterium::SetInitialPosition(engine::Vector2 position) {
    initialPosition = position;
    KillTween(move_);
    if (auto* rt = rectTransform.Get()) {
        move_ = ui::AnchorPosTo(rt, position, 0.5f);
        move_->SetEase(tween::Ease::OutSine);
    }
}

void HUDBacterium::SetRandomMovement() {
    physics::Rigidbody2D* body = rigidbody2D.Get();
    if (!body) return;
    // Starts from rest, so the push alone sets the new course and nothing of the old speed is
    // mixed in.
    body->SetVelocity({0, 0});
    const float angle = GetEngine().GetRandom().Range(0.0f, 360.0f) * kDegToRad;
    currentMovmentDir = {std::cos(angle), std::sin(angle)};
    // The force scales with the physics step: at a step of 0.02 s it would be 10000 * 0.02 = 200.
    body->AddForce(currentMovmentDir * (kStartForce * GetEngine().GetTime().FixedDeltaTime()));
}

void HUDBacterium::OnCollisionEnter2D(const physics::Collision2D& collision) {
    physics::Rigidbody2D* body = rigidbody2D.Get();
    if (!body) return;
    // Normalised by hand with a guard against dividing by zero. With no direction yet, the result
    // stays zero and the body is stopped.
    const engine::Vector2 d = currentMovmentDir.Magnitude() > 0
                                  ? currentMovmentDir * (1 / currentMovmentDir.Magnitude())
                                  : engine::Vector2{0, 0};
    const engine::Vector2 n = collision.normal;
    const float dot = d.x * n.x + d.y * n.y;
    // Mirrors the direction at the contact: (0.6, 0.8) against a normal of (0, -1) has dot -0.8
    // and becomes (0.6, -0.8). The sign of the normal makes no difference. The speed is then set
    // to kBounceSpeed, whatever it was before.
    currentMovmentDir = d - n * (2 * dot);
    body->SetVelocity(currentMovmentDir * kBounceSpeed);
}

void HUDBacterium::PreviewMerged(bool value) {
    isPreviewing = value;
    if (auto* img = image.Get()) img->sprite = value ? mergedImage : unmergedImage;
    // Leaving the preview returns to 1.2, the size of a held bacterium, and not to 1, because the
    // drag is still going on.
    ScaleTo(value ? 1.4f : 1.2f, 0.2f, tween::Ease::OutBack);
    if (value) TaskSound::Play(StringFormat(kPreviewSound, GetEngine().GetRandom().Range(1, 5)));
}

// Shrinks, swaps the sprite at the smallest size, then grows again, 0.4 s in all. SetIsMerged must
// come first, as the outcome is read once here and carried into the callbacks.
void HUDBacterium::Merge() {
    KillSequence(mergeSequence);
    KillTween(scale_);
    const bool good = isMergedSuccessfully;
    if (!good) TaskSound::Play(StringFormat(kWrongSound, GetEngine().GetRandom().Range(1, 5)));
    engine::Ref<HUDBacterium> self(this);
    auto s = tween::NewSequence();
    // A plain pointer, used just to compare. A shared pointer captured in the sequence's own
    // callback would make the sequence keep itself alive.
    tween::Sequence* raw = s.get();
    auto shrink = tween::LocalScale(&GetTransform(), 0.6f, 0.2f);
    shrink->SetEase(tween::Ease::InBack);
    s->Append(shrink);
    s->AppendCallback([self, good] {
        auto* b = self.Get();
        if (!b) return;
        if (auto* img = b->image.Get()) {
            img->sprite = good ? b->mergedImage : b->badMergedImage;
            img->raycastTarget = false;
        }
    });
    auto grow = tween::LocalScale(&GetTransform(), 1.4f, 0.2f);
    grow->SetEase(tween::Ease::OutBack);
    s->Append(grow);
    s->AppendCallback([self, good, raw] {
        auto* b = self.Get();
        if (!b) return;
        // Clears the member only if it still holds this sequence, so that a newer one is not
        // dropped.
        if (b->mergeSequence.get() == raw) b->mergeSequence.reset();
        // After a bad merge it stays put, since UnMerge is about to send it back.
        if (good) b->SetRandomMovement();
    });
    mergeSequence = s;
}

// Both halves run on the same clock, so they part together: 2 s of shaking or waiting, 0.2 s of
// shrinking or waiting, then 0.5 s of gliding to their own places. The target, hidden under the
// merged shape until now, takes the waiting steps and fades in during the glide.
void HUDBacterium::UnMerge(bool isTarget) {
    if (auto* img = image.Get()) img->raycastTarget = false;
    KillSequence(unmergeSequence_);
    engine::Ref<HUDBacterium> self(this);
    auto s = tween::NewSequence();
    tween::Sequence* raw = s.get();
    if (!isTarget) {
        s->Append(tween::ShakeRotation(&GetTransform(), 2, {0, 0, 18}, 15, 80));
    } else {
        GetGameObject().SetActive(true);
        s->AppendInterval(2);
    }
    // Frees the piece for the widget, but the image ignores the pointer until the last callback,
    // so no drag can start through it during the glide.
    s->AppendCallback([self] {
        if (auto* b = self.Get()) {
            b->SetIsMerged(false, false);
            b->canBeDragged = true;
        }
    });
    if (!isTarget) {
        auto shrink = tween::LocalScale(&GetTransform(), 0.6f, 0.2f);
        shrink->SetEase(tween::Ease::OutBack);
        s->Append(shrink);
    } else {
        s->AppendInterval(0.2f);
    }
    s->AppendCallback([self, isTarget] {
        auto* b = self.Get();
        if (!b) return;
        if (auto* img = b->image.Get()) {
            img->sprite = b->unmergedImage;
            if (isTarget) img->SetAlpha(0);
        }
        if (!isTarget) TaskSound::Play(kSeparateSound);
    });
    if (auto* rt = rectTransform.Get()) {
        // initialPosition is the place from the last deal, not where the drag began.
        auto back = ui::AnchorPosTo(rt, initialPosition, 0.5f);
        back->SetEase(tween::Ease::InOutSine);
        s->Append(back);
    }
    auto normal = tween::LocalScale(&GetTransform(), 1.0f, 0.3f);
    normal->SetEase(tween::Ease::OutBack);
    // Joined, so growing back to full size runs alongside the glide.
    s->Join(normal);
    if (isTarget)
        if (auto* img = image.Get()) {
            auto fade = ui::FadeTo(img, 1, 0.3f);
            fade->SetEase(tween::Ease::OutSine);
            s->Join(fade);
        }
    s->AppendCallback([self, raw] {
        auto* b = self.Get();
        if (!b) return;
        if (b->unmergeSequence_.get() == raw) b->unmergeSequence_.reset();
        if (auto* img = b->image.Get()) img->raycastTarget = true;
        b->SetRandomMovement();
    });
    unmergeSequence_ = s;
}

void HUDBacterium::ResetShape() {
    // Comes first, because a running tween or callback could overwrite the values set below.
    KillTweens();
    SetIsMerged(false, false);
    canBeDragged = false;
    isSnapping = false;
    isBeingDragged = false;
    isPreviewing = false;
    wasMerged = false;
    if (auto* img = image.Get()) {
        img->sprite = unmergedImage;
        img->raycastTarget = true;
        img->SetAlpha(1);
    }
    if (auto* rt = rectTransform.Get()) rt->SetAnchoredPosition({0, 0});
    GetTransform().SetLocalScale({1, 1, 1});
    GetTransform().SetLocalEulerAngles({0, 0, 0});
    GetGameObject().SetActive(true);
    if (auto* body = rigidbody2D.Get()) {
        body->SetSimulated(true);
        body->SetVelocity({0, 0});
    }
}

void HUDBacterium::OnPointerDown(ui::PointerEventData& e) {
    if (!canBeDragged) return;
    // Takes the body out of the simulation so that physics and the drag do not both move the
    // piece; OnPointerUp puts it back.
    if (auto* body = rigidbody2D.Get()) body->SetSimulated(false);
    OnDragBegin.Raise(this);
    isBeingDragged = true;
    ScaleTo(1.2f, 0.2f, tween::Ease::OutBack);
    TaskSound::Play(kClickSound);
    // Keeps the grabbed point under the pointer. A press at (310, 205) on a piece at (300, 200)
    // stores (10, 5), so the piece does not jump to the pointer.
    grabOffset = e.position - ScreenPosition();
}

void HUDBacterium::OnDrag(ui::PointerEventData& e) {
    // While snapped the widget holds the piece on its twin, so pointer moves are ignored here.
    if (!isBeingDragged || !canBeDragged || isSnapping) return;
    ui::RectTransform* container = containerRectTransform.Get();
    if (!container) return;
    engine::Vector2 local;
    if (!ui::RectTransformUtility::ScreenPointToLocalPointInRectangle(*container, e.position - grabOffset, nullptr,
                                                                      &local))
        return;
    // A point outside the container is dropped, not clamped: the piece waits at its last valid
    // position.
    if (!container->GetRect().Contains(local)) return;
    const engine::Vector3 world = container->TransformPoint({local.x, local.y, 0});
    const engine::Vector3 at = GetTransform().Position();
    GetTransform().SetPosition({world.x, world.y, at.z});
}

void HUDBacterium::OnPointerUp(ui::PointerEventData&) {
    isBeingDragged = false;
    if (auto* body = rigidbody2D.Get()) body->SetSimulated(true);
    // Raised before the scale check because the widget may set isMerged in here. Merge then owns
    // the scale, and a tween back to 1 would disturb it.
    OnRelease.Raise();
    if (!isMerged) ScaleTo(1, 0.2f, tween::Ease::InBack);
}
