/*
 * Moves a piece with the pointer and tells listener lists about press, drag, release and snap. The
 * final pointer handlers check canDrag first; press and drag then go through virtual hooks, so a
 * subclass can change the motion but cannot skip the check. Press stores grabOffset, every drag
 * step subtracts it and then measures the distance to the snap target. Release leaves the piece
 * where it is, so sending it home or onto the target is up to the owner.
 */
#include "tasks/drag/HUDDraggeableItem.h"

#include <algorithm>

#include "platform/engine/GameObject.h"
#include "platform/tween/TransformTweens.h"
#include "platform/ui/UITweens.h"
#include "tasks/TaskSound.h"
#include "tasks/pieces/UIOutline.h"

namespace {
constexpr float kGrabScale = 1.1f;
constexpr float kScaleTime = 0.15f;
constexpr float kReturnTime = 0.1f;
constexpr float kOutlineThickness = 3.0f;
}  // namespace

void HUDDraggeableItem::Initialize() {
    if (isInitialized) return;
    // Set before the hook runs, so a nested Initialize call from an override returns at once.
    isInitialized = true;
    OnInitialize();
}

void HUDDraggeableItem::OnInitialize() {
    rectTransform = engine::Ref<ui::RectTransform>(GetGameObject().GetComponent<ui::RectTransform>());
    if (auto* rt = rectTransform.Get()) initialAnchoredPosition = rt->AnchoredPosition();
    image = engine::Ref<ui::Image>(GetGameObject().GetComponent<ui::Image>());
    if (highlightReference) {
        // A copy of its own, so switching the outline here does not change other pieces that share
        // highlightReference.
        currentMaterial = std::make_shared<render::Material>(*highlightReference);
        if (auto* img = image.Get()) img->SetMaterial(currentMaterial);
    }
}

void HUDDraggeableItem::SetCanDrag(bool value) {
    canDrag = value;
    ui::Image* img = image.Get();
    // canDrag has already changed here, so a piece without an image or material can still be
    // dragged. The outline is touched only while the image renders with this piece's own copy.
    if (!img || !currentMaterial || img->Material() != currentMaterial) return;
    UIOutline::SetBorder(*currentMaterial, value, kOutlineThickness, highlightColor);
}

void HUDDraggeableItem::SetSnapTarget(ui::RectTransform* target, float distance) {
    snapTarget = engine::Ref<ui::RectTransform>(target);
    snapDistance = distance;
}

void HUDDraggeableItem::ReturnToInitialPosition(bool animate) {
    ui::RectTransform* rt = rectTransform.Get();
    if (!rt) return;
    if (animate)
        ui::AnchorPosTo(rt, initialAnchoredPosition, kReturnTime);
    else
        rt->SetAnchoredPosition(initialAnchoredPosition);
}

void HUDDraggeableItem::KillScale() {
    if (scaleAnimation && scaleAnimation->IsActive()) scaleAnimation->Kill(false);
    scaleAnimation.reset();
}

void HUDDraggeableItem::ReturnToReleaseScale(bool animate) {
    if (!animateGrab) return;
    KillScale();
    if (animate)
        scaleAnimation = tween::LocalScale(&GetTransform(), 1.0f, kScaleTime);
    else
        GetTransform().SetLocalScale({1, 1, 1});
}

void HUDDraggeableItem::SnapToSnapPosition() {
    if (auto* target = snapTarget.Get()) GetTransform().SetPosition(target->Position());
}

void HUDDraggeableItem::ResetDraggeableItem() {
    isInSnapPosition = false;
    ReturnToInitialPosition(false);
    ReturnToReleaseScale(false);
}

void HUDDraggeableItem::OnPointerDown(ui::PointerEventData& e) {
    if (!canDrag) return;
    OnPointerDownEvent(e);
    Raise(onDragStart);
}

void HUDDraggeableItem::OnPointerDownEvent(ui::PointerEventData& e) {
    if (animateGrab) {
        KillScale();
        scaleAnimation = tween::LocalScale(&GetTransform(), kGrabScale, kScaleTime);
    }
    TaskSound::Play(grabSFX);
    const engine::Vector3 at = GetTransform().Position();
    // Keeps the piece from jumping under the pointer. Grabbed at (120, 80) with the piece at (100,
    // 50), the offset is (20, 30); a pointer at (150, 90) then puts the piece at (130, 60).
    grabOffset.x = e.position.x - at.x;
    grabOffset.y = e.position.y - at.y;
}

void HUDDraggeableItem::OnDrag(ui::PointerEventData& e) {
    if (!canDrag) return;
    OnDragEvent(e);
    Raise(onDrag);
}

void HUDDraggeableItem::OnDragEvent(ui::PointerEventData& e) {
    MoveToPosition({e.position.x, e.position.y, 0});
    CheckSnaping();
}

void HUDDraggeableItem::OnPointerUp(ui::PointerEventData&) {
    if (!canDrag) return;
    if (animateGrab) {
        KillScale();
        scaleAnimation = tween::LocalScale(&GetTransform(), 1.0f, kScaleTime);
    }
    TaskSound::Play(releaseSFX);
    // Raised after the scale tween starts, so a listener that calls ResetDraggeableItem replaces
    // that tween instead of being overridden by it.
    Raise(onRelease);
}

void HUDDraggeableItem::MoveToPosition(engine::Vector3 position) {
    GetTransform().SetPosition({position.x - grabOffset.x, position.y - grabOffset.y, 0});
}

void HUDDraggeableItem::CheckSnaping() {
    if (!snapToPosition) return;
    ui::RectTransform* target = snapTarget.Get();
    if (!target) return;
    const float distance = (GetTransform().Position() - target->Position()).Magnitude();
    // The limit itself counts as reached. This runs on every drag step, so onSnapPositionReached
    // is raised again for each step inside the range, and listeners must accept repeats.
    if (distance <= snapDistance)
        SnapPositionReached();
    else
        isInSnapPosition = false;
}

void HUDDraggeableItem::SnapPositionReached() {
    isInSnapPosition = true;
    Raise(onSnapPositionReached);
}

void HUDDraggeableItem::OnDisable() { KillScale(); }

int HUDDraggeableItem::Add(std::vector<Entry>& list, Listener l) {
    // An empty listener uses up an id but is not stored, so Raise can call every fn unchecked and
    // removing that id changes nothing.
    const int id = nextId_++;
    if (l) list.push_back({id, std::move(l)});
    return id;
}

void HUDDraggeableItem::Remove(std::vector<Entry>& list, int id) {
    list.erase(std::remove_if(list.begin(), list.end(), [id](const Entry& e) { return e.id == id; }), list.end());
}

void HUDDraggeableItem::Raise(const std::vector<Entry>& list) {
    auto copy = list;  // a listener may unsubscribe while this runs
    // A listener removed during this round is still called if its turn has not come; one added now
    // waits for the next Raise.
    for (const auto& entry : copy) entry.fn(*this);
}

void HUDConstrainedDraggable::OnInitialize() {
    HUDDraggeableItem::OnInitialize();
    CatchBoundsWorldCorners();
}

void HUDConstrainedDraggable::CatchBoundsWorldCorners() {
    worldCorners = {};
    // The corners are a snapshot taken at initialization, so a boundsRect assigned later has no
    // effect until this runs again.
    if (auto* bounds = boundsRect.Get()) worldCorners = bounds->GetWorldCorners();
}

void HUDConstrainedDraggable::OnDragEvent(ui::PointerEventData& e) {
    MoveToPosition({e.position.x, e.position.y, 0});
    // Clamped before the snap test, so the distance is measured from where the piece really ends
    // up, not from the pointer.
    ConstrainPosition();
    CheckSnaping();
}

void HUDConstrainedDraggable::ConstrainPosition() {
    const auto& c = worldCorners;
    engine::Vector3 p = GetTransform().Position();
    // With corners 0 and 3 at x 100 and 500, a piece at 540 goes back to 500. std::clamp needs its
    // lower limit not above the upper one, so corners 0 and 1 must not lie to the right of 3 and
    // 2.
    p.x = std::clamp(p.x, c[0].x, c[3].x);
    p.x = std::clamp(p.x, c[1].x, c[2].x);
    if (p.y < c[0].y)
        p.y = c[0].y;
    else if (p.y < c[3].y)
        p.y = c[3].y;
    if (p.y > c[1].y)
        p.y = c[1].y;
    else if (p.y > c[2].y)
        p.y = c[2].y;
    GetTransform().SetPosition(p);
}
