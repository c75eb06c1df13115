/*
 * Declares a draggable piece whose position is steered by tweens during the drop and by its own
 * late update afterwards. The public fields are mostly working state of the drag, rewritten each
 * frame while the piece can be dragged. An owner calls Init once, listens to OnWasteSortered, and
 * uses ResetWaste followed by SetInitialPosition for each new round.
 */
#pragma once
// A piece of rubbish of the waste sort game: drops in from the chute, follows a held pointer with
// a lagging motion, drifts on briefly when let go, and reports touching the bin of its colour.
#include <string>

#include "minigames/wastesort/SortableWasteColor.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Vector2.h"
#include "platform/engine/Vector3.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/tween/Sequence.h"
#include "platform/tween/Tween.h"
#include "platform/ui/EventHandlers.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UIEvent.h"

class HUDSortableWaste : public engine::Component,
                         public ui::IPointerDownHandler,
                         public ui::IPointerUpHandler,
                         public physics::ContactReceiver2D {
public:
    engine::Ref<physics::Rigidbody2D> mRigidbody;
    engine::Ref<physics::Collider2D> mCollider;
    // False during the drop and after sorting; pointer events and the drag movement are then
    // ignored.
    bool canDrag = true;
    bool dragging = false;
    // Where the piece is at the start of the current frame's move, not where it was dropped.
    engine::Vector2 initialPosition;
    engine::Vector2 finalPosition;
    // Offset from piece to pointer, kept after release to give the drift its direction.
    engine::Vector2 targetDirection;
    engine::Vector3 targetPosition;
    // Fraction of targetDirection to travel this frame; zero means at rest.
    float magnitude = 0;
    SortableWasteColor wasteColor = SortableWasteColor::None;
    // Share of the gap closed per second of dragging; higher values reduce the lag.
    float magnitudeMultiplier = 1.5f;
    ui::UIEvent<HUDSortableWaste&> OnWasteSortered;
    tween::SequencePtr setInitialPositionSequence;
    std::string GRAB_SFX;

    void Init();
    // Null until Init has run.
    ui::RectTransform* RectTransform() const { return rect_.Get(); }
    void SetInitialPosition(engine::Vector2 position);
    void ResetWaste();
    void SetCanDrag(bool value) { canDrag = value; }
    void SetColliderActive(bool on);
    void TryKillInitialPositionSequence();

    void OnPointerDown(ui::PointerEventData& e) override;
    void OnPointerUp(ui::PointerEventData& e) override;
    void OnCollisionEnter2D(const physics::Collision2D& collision) override;

protected:
    void OnLateUpdate() override;
    void OnDestroy() override;

private:
    void ScaleTo(float scale);
    engine::Ref<ui::RectTransform> rect_;
    tween::TweenPtr scaleTween_;
};
