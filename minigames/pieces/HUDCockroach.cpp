/*
 * Putting the cockroach in play through SetRequieredClicks moves it to its anchor origin, crawls
 * it to targetPosition and then turns it to targetRotation. OnInit takes both from the pose in the
 * layout, so it must run before the first crawl. Hits take two steps: a press sets isClicked, and
 * a later CheckClick judges it and clears the mark.
 */
#include "minigames/pieces/HUDCockroach.h"

#include <cmath>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/input/Input.h"
#include "platform/tween/TransformTweens.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/UITweens.h"
#include "tasks/pieces/UIOutline.h"

void HUDCockroach::OnInit() {
    HUDClickableElement::OnInit();
    if (auto* rt = GetRectTransform()) targetPosition = rt->AnchoredPosition();
    targetRotation = GetTransform().Rotation();
}

void HUDCockroach::OnDisable() {
    TryKillMovement();
    HUDClickableElement::OnDisable();
}

void HUDCockroach::SetRequieredClicks(int value) {
    HUDClickableElement::SetRequieredClicks(value);
    OnClicksSet();
}

void HUDCockroach::ResetClickable() {
    HUDClickableElement::ResetClickable();
    isClicked = false;
}

void HUDCockroach::TryKillMovement() {
    auto running = movementSequence;
    movementSequence.reset();
    // Kill(true) completes the movement, so a cockroach stopped halfway ends up at its resting
    // pose. OnClicksSet therefore sets the start position only after this call.
    if (running && running->IsActive()) running->Kill(true);
}

void HUDCockroach::RefreshOutline() {
    ui::Image* image = imageRender.Get();
    SetVFX(image, !completed);
    if (!image) return;
    // The outline runs from yellow to red as hits add up: 1 of 4 clicks gives 0.25 and a green
    // value of 0.75. Zero required clicks counts as 1 and avoids the division.
    const float t = requieredClicks > 0 ? static_cast<float>(clickCount) / static_cast<float>(requieredClicks) : 1.0f;
    image->GetMaterialInstance().SetColor(UIOutline::kColor, {1, 1 - t, 0, 1});
}

void HUDCockroach::OnClicksSet() {
    // The running crawl ends first, so a cockroach put in play mid-crawl starts again at the mouth.
    TryKillMovement();
    if (auto* rt = GetRectTransform()) rt->SetAnchoredPosition({0, 0});
    MoveToPosition();
    RefreshOutline();
}

void HUDCockroach::MoveToPosition() {
    ui::RectTransform* rt = GetRectTransform();
    if (!rt) return;
    const engine::Vector3 from = GetTransform().Position();
    engine::Ref<HUDCockroach> self(this);
    auto crawl = ui::AnchorPosTo(rt, targetPosition, movementDuration);
    crawl->OnUpdate([self, from] {
        HUDCockroach* c = self.Get();
        if (!c) return;
        const engine::Vector3 now = c->GetTransform().Position();
        const float dx = now.x - from.x, dy = now.y - from.y;
        // Too close to the start there is no usable direction, so the rotation is left alone until
        // the distance reaches 0.001.
        if (dx * dx + dy * dy < 1e-6f) return;
        // The heading is the angle from the start point to the current one, turned from radians
        // into degrees: equal positive dx and dy give 45.
        c->GetTransform().SetRotation(engine::Quaternion::Euler(0, 0, std::atan2(dy, dx) * 57.29578f));
    });
    auto turn = tween::Rotate(&GetTransform(), targetRotation.EulerAngles(), rotationDuration);
    auto s = tween::NewSequence();
    s->Append(crawl).Append(turn);
    // A weak pointer keeps the sequence from owning itself through its callback, and comparing it
    // ensures that only the current movement is cleared.
    std::weak_ptr<tween::Sequence> weak = s;
    s->OnKill([self, weak] {
        HUDCockroach* c = self.Get();
        if (c && c->movementSequence == weak.lock()) c->movementSequence.reset();
    });
    movementSequence = s;
}

bool HUDCockroach::IsMouseInHitbox() const {
    const ui::RectTransform* rt = GetRectTransform();
    if (!rt) return false;
    const engine::Vector2 p = input::Input::Current().MousePosition();
    const auto c = rt->GetWorldCorners();
    // A turned rect has no fixed lowest or highest corner, so the test uses the upright box around
    // all four; a square of side 100 turned by 45 degrees gets a box about 141 wide.
    float minX = c[0].x, maxX = c[0].x, minY = c[0].y, maxY = c[0].y;
    for (const auto& v : c) {
        minX = std::fmin(minX, v.x), maxX = std::fmax(maxX, v.x);
        minY = std::fmin(minY, v.y), maxY = std::fmax(maxY, v.y);
    }
    return p.x >= minX && p.x <= maxX && p.y >= minY && p.y <= maxY;
}

void HUDCockroach::CheckClick() {
    if (isClicked && !IsClickDisable() && IsMouseInHitbox()) {
        // The base call goes first so that the outline is coloured from the state it leaves
        // behind.
        HUDClickableElement::CheckClick();
        if (useOutline) RefreshOutline();
    }
    // The mark is dropped even after a miss, so an old press cannot count at a later check.
    isClicked = false;
}
