/*
 * Moves a card through three states: Idle, Slide while it travels to the start of the track, and
 * Sliding once it can be dragged along it. Requests to change pose are dirty flags that OnUpdate
 * carries out, while lastState records the state reached. Releasing a press on an idle card starts
 * the travel; dragging then updates fillAmount, and the release decides between snapping to the
 * end and gliding back. Tween handles are shared, so running motions are stopped before another
 * pose is applied.
 */
#include "tasks/slide/HUDCardSlide.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Mathf.h"
#include "platform/input/Input.h"
#include "platform/tween/Ease.h"
#include "platform/tween/TransformTweens.h"
#include "platform/tween/Tweens.h"

using tween::Ease;

void HUDCardSlide::OnInit() {
    UIComponentOf<HUDCardSlideFlags>::OnInit();
    initPosition = GetTransform().Position();
    if (auto* rt = GetRectTransform()) initAnchorPosition = rt->AnchoredPosition();
    initRotation = GetTransform().EulerAngles();
    // Clears pending flags, so OnUpdate leaves the pose alone until a state is requested.
    MarkClean();
}

// Returns the midpoint of the edge between corners 0 and 1; SlideEnd does the same for corners 2
// and 3. For corners (0, 0) and (0, 100) that is (0, 50). Without an area both return the card's
// own position, which gives a track of length zero.
engine::Vector3 HUDCardSlide::SlideStart() const {
    auto* area = slidingAreaRect.Get();
    if (!area) return GetTransform().Position();
    auto c = area->GetWorldCorners();
    return (c[0] + c[1]) * 0.5f;
}

engine::Vector3 HUDCardSlide::SlideEnd() const {
    auto* area = slidingAreaRect.Get();
    if (!area) return GetTransform().Position();
    auto c = area->GetWorldCorners();
    return (c[2] + c[3]) * 0.5f;
}

void HUDCardSlide::StopMotions() {
    auto stop = [](auto& t) {
        if (t && t->IsActive()) t->Kill(true);
        t.reset();
    };
    stop(movementTween);
    stop(movementSequence);
    stop(reachSequence);
    stop(rotationTween);
}

void HUDCardSlide::OnUpdate() {
    // While dragging is off, dirty flags stay pending and are handled once it is on again.
    if (!canDrag) return;
    if (input::Input::Current().GetMouseButtonUp(0)) {
        // Must come before the flag is cleared, since ReleaseStep reads it. A Slide request made
        // here is carried out in the same update.
        ReleaseStep();
        isMouseDownOnButton = false;
    }
    if (!IsDirty()) return;
    StopMotions();
    auto* rt = GetRectTransform();
    // Idle is tested first, so it wins when both flags are set; MarkClean then discards the other.
    if (IsDirty(HUDCardSlideFlags::Idle)) {
        if (rt) rt->SetAnchoredPosition(initAnchorPosition);
        GetTransform().SetEulerAngles(initRotation);
        initPosition = GetTransform().Position();
        lastState = HUDCardSlideFlags::Idle;
        isMouseDownOnButton = false;
        GetTransform().SetLocalScale({1, 1, 1});
    } else if (IsDirty(HUDCardSlideFlags::Slide)) {
        if (rt) rt->SetAnchoredPosition(initAnchorPosition);
        GetTransform().SetEulerAngles(initRotation);
        // Read again after the anchor is restored, because the world position may have changed
        // with the layout and the return tween targets it.
        initPosition = GetTransform().Position();
        engine::Ref<HUDCardSlide> self(this);
        MoveToSlidePosition(SlideStart(), targetRotation, 0.6f, [self] {
            if (auto* c = self.Get()) {
                c->lastState = HUDCardSlideFlags::Sliding;
                Raise(c->OnCardSlidePrepare);
            }
        });
        lastState = HUDCardSlideFlags::Slide;
        fillAmount = 0;
    }
    MarkClean();
}

void HUDCardSlide::OnPointerDown(ui::PointerEventData&) { isMouseDownOnButton = true; }

void HUDCardSlide::ReleaseStep() {
    if (isMouseDownOnButton && lastState == HUDCardSlideFlags::Idle) {
        MarkDirty(HUDCardSlideFlags::Slide);
        return;
    }
    // A release matters here only after a drag has begun on a card that has reached the track.
    if (!initialDragPosition || lastState != HUDCardSlideFlags::Sliding) return;
    // Raised for both outcomes and before any reset, while fillAmount still holds the share
    // reached.
    Raise(OnCardSlideEnds);
    // There is no tolerance: a release at 0.99 sends the card back, and only a pointer at or
    // beyond the end gives 1.
    if (fillAmount < 1) {
        ResetToSlidePosition(nullptr);
        return;
    }
    GetTransform().SetPosition(SlideEnd());
    auto pop = tween::NewSequence();
    auto grow = tween::LocalScale(&GetTransform(), 1.1f, 0.1f);
    grow->SetEase(Ease::OutCubic);
    auto settle = tween::LocalScale(&GetTransform(), 1.0f, 0.2f);
    settle->SetEase(Ease::OutBack);
    pop->Append(grow).Append(settle);
    reachSequence = pop;
}

void HUDCardSlide::OnBeginDrag(ui::PointerEventData& e) {
    // The stored point marks that a drag is under way; OnDrag computes from the current pointer
    // position instead.
    initialDragPosition = e.position;
    if (lastState == HUDCardSlideFlags::Sliding) {
        fillAmount = 0;
        Raise(OnCardSlideStart);
    }
}

void HUDCardSlide::OnDrag(ui::PointerEventData& e) {
    if (!canDrag || !initialDragPosition || lastState != HUDCardSlideFlags::Sliding) return;
    StopMotions();
    const engine::Vector3 start = SlideStart(), end = SlideEnd();
    const engine::Vector3 along = end - start;
    const float length2 = along.SqrMagnitude();
    const engine::Vector3 p{e.position.x, e.position.y, 0};
    // Projects the pointer onto the track and clamps the share to 0..1. With start (100, 0), end
    // (500, 0) and pointer (300, 50), the dot product 80000 over 160000 gives 0.5, so the card
    // sits at (300, 0). A track of length zero gives 0 instead of a division by zero.
    const float t = length2 > 0 ? engine::Mathf::Clamp01(engine::Vector3::Dot(p - start, along) / length2) : 0.0f;
    fillAmount = t;
    GetTransform().SetPosition(start + along * t);
}

void HUDCardSlide::ResetToSlidePosition(Callback onComplete) {
    if (lastState != HUDCardSlideFlags::Sliding || !initialDragPosition) return;
    StopMotions();
    auto move = tween::Move(&GetTransform(), SlideStart(), 1.2f);
    move->SetEase(Ease::OutCubic);
    if (onComplete) move->OnComplete(std::move(onComplete));
    movementTween = move;
    auto turn = tween::Rotate(&GetTransform(), targetRotation, 1.2f);
    turn->SetEase(Ease::OutCubic);
    rotationTween = turn;
    // Ends the drag, so further OnDrag calls are ignored until a new one begins.
    initialDragPosition.reset();
    fillAmount = 0;
}

void HUDCardSlide::MoveToSlidePosition(engine::Vector3 position, engine::Vector3 rotation, float duration,
                                       Callback onComplete) {
    auto sequence = tween::NewSequence();
    // Separate easings bend the path: halfway through the time, y has covered about 71 percent of
    // its way and x only 12.5. ResetToIdlePosition swaps the two, so the card leaves sideways
    // first.
    auto y = tween::MoveY(&GetTransform(), position.y, duration);
    y->SetEase(Ease::OutSine);
    auto x = tween::MoveX(&GetTransform(), position.x, duration);
    x->SetEase(Ease::InCubic);
    auto turn = tween::Rotate(&GetTransform(), rotation, duration);
    turn->SetEase(Ease::OutCubic);
    sequence->Append(y).Join(x).Join(turn);
    if (onComplete) sequence->AppendCallback(std::move(onComplete));
    movementSequence = sequence;
    Raise(OnCardSlideActive);
}

void HUDCardSlide::ResetToIdlePosition(bool skipAnimation) {
    if (skipAnimation) {
        MarkDirty(HUDCardSlideFlags::Idle);
        return;
    }
    StopMotions();
    auto sequence = tween::NewSequence();
    auto y = tween::MoveY(&GetTransform(), initPosition.y, 0.6f);
    y->SetEase(Ease::InCubic);
    auto x = tween::MoveX(&GetTransform(), initPosition.x, 0.6f);
    x->SetEase(Ease::OutSine);
    auto turn = tween::Rotate(&GetTransform(), initRotation, 0.6f);
    turn->SetEase(Ease::OutCubic);
    sequence->Append(y).Join(x).Join(turn);
    engine::Ref<HUDCardSlide> self(this);
    sequence->AppendCallback([self] {
        // The tween only brings the card near its place; the Idle flag lets OnUpdate set the exact
        // pose and lastState.
        if (auto* c = self.Get()) c->MarkDirty(HUDCardSlideFlags::Idle);
    });
    movementSequence = sequence;
}

void HUDCardSlide::Raise(const std::vector<Callback>& list) {
    // Callbacks may add or remove listeners, so the loop runs over a copy.
    auto copy = list;
    for (const auto& c : copy)
        if (c) c();
}
