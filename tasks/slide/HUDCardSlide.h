#pragma once
// The swipe piece of the slide mini-games: tapped once it flies from its resting place to the
// start of a track, then follows the finger along the track and reports how far it got.
#include <functional>
#include <optional>
#include <vector>

#include "platform/engine/Ref.h"
#include "platform/engine/Vector2.h"
#include "platform/engine/Vector3.h"
#include "platform/tween/Sequence.h"
#include "platform/ui/EventHandlers.h"
#include "platform/ui/RectTransform.h"
#include "ui/UIComponent.h"

enum class HUDCardSlideFlags : int32_t { Idle = 0, Slide = 1, Sliding = 2, Count = 3 };

class HUDCardSlide : public UIComponentOf<HUDCardSlideFlags>,
                     public ui::IBeginDragHandler,
                     public ui::IDragHandler,
                     public ui::IPointerDownHandler {
public:
    using Callback = std::function<void()>;

    engine::Ref<ui::RectTransform> slidingAreaRect;
    engine::Vector3 targetRotation;  // world Euler angles on the track
    float fillAmount = 0;
    bool canDrag = false;
    HUDCardSlideFlags lastState = HUDCardSlideFlags::Idle;
    bool isMouseDownOnButton = false;
    engine::Vector3 initPosition, initRotation;
    engine::Vector2 initAnchorPosition;
    std::optional<engine::Vector2> initialDragPosition;
    tween::TweenPtr movementTween, rotationTween;
    tween::SequencePtr movementSequence, reachSequence;

    std::vector<Callback> OnCardSlideActive;   // starts flying to the track
    std::vector<Callback> OnCardSlidePrepare;  // arrived: can be swiped
    std::vector<Callback> OnCardSlideStart;    // a swipe begins on the track
    std::vector<Callback> OnCardSlideEnds;     // the finger is lifted after a swipe

    float FillAmount() const { return fillAmount; }
    void SetCanDrag(bool value) { canDrag = value; }
    void Test() { canDrag = true; }
    void ResetToIdlePosition(bool skipAnimation);
    void ResetToSlidePosition(Callback onComplete);
    void MoveToSlidePosition(engine::Vector3 position, engine::Vector3 rotation, float duration, Callback onComplete);
    // The midpoints of the track's left and right edges.
    engine::Vector3 SlideStart() const;
    engine::Vector3 SlideEnd() const;

    void OnBeginDrag(ui::PointerEventData& e) final;
    void OnDrag(ui::PointerEventData& e) final;
    void OnPointerDown(ui::PointerEventData& e) final;

protected:
    void OnInit() override;
    void OnUpdate() override;

private:
    void StopMotions();
    void ReleaseStep();
    static void Raise(const std::vector<Callback>& list);
};
