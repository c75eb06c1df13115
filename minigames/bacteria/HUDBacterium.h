/*
 * Declares the piece the player drags: a component that receives pointer and collision events and
 * reports its own drag start and release through two listener lists. It does not know its twin;
 * BacteriumMergeTaskWidget listens, compares ids and sets the snapping, merged and draggable
 * flags, which the pointer handlers then obey. Running tweens are kept as members so that a new
 * one can replace the old and a reset can stop them all.
 */
#pragma once
// One bacterium of the merging game: drifts and bounces in its dish under 2D physics, can be
// picked up and dragged inside its container, previews and plays its merge with its twin.
#include <cstdint>
#include <memory>

#include "minigames/pieces/ListenerList.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Vector2.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/Sprite.h"
#include "platform/tween/Ease.h"
#include "platform/tween/Sequence.h"
#include "platform/ui/EventHandlers.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

class HUDBacterium : public engine::Component,
                     public ui::IPointerDownHandler,
                     public ui::IDragHandler,
                     public ui::IPointerUpHandler,
                     public physics::ContactReceiver2D {
public:
    static constexpr const char* kClickSound = "Sounds/SFX/SFX_MatchingBacteriaClick";
    // {0} is filled with a random number at play time, so a draw of 3 plays SFX_MatchingBacteria3.
    static constexpr const char* kPreviewSound = "Sounds/SFX/SFX_MatchingBacteria{0}";
    static constexpr const char* kWrongSound = "Sounds/SFX/SFX_MatchingBacteriaWrong{0}";
    static constexpr const char* kSeparateSound = "Sounds/SFX/SFX_MatchingBacteriaSeparate";
    static constexpr float kStartForce = 10000;
    static constexpr float kBounceSpeed = 20;

    // Twins share the same id; the widget pairs by it.
    uint8_t id = 0;
    std::shared_ptr<render::Sprite> unmergedImage, mergedImage, badMergedImage;
    engine::Ref<ui::RectTransform> rectTransform;
    engine::Ref<ui::Image> image;
    engine::Ref<physics::Rigidbody2D> rigidbody2D;
    engine::Ref<ui::RectTransform> containerRectTransform;
    bool canBeDragged = false, isSnapping = false, isBeingDragged = false, isPreviewing = false;
    // isMerged describes the present and drops back after an unmerge; wasMerged stays until
    // ResetShape.
    bool isMerged = false, wasMerged = false, isMergedSuccessfully = false;
    ListenerList<HUDBacterium*> OnDragBegin;
    ListenerList<> OnRelease;
    // Anchored position, to which UnMerge returns the piece.
    engine::Vector2 initialPosition{0, 0};
    // Pointer minus piece position at the press, in screen pixels.
    engine::Vector2 grabOffset{0, 0};
    // Kept here because a bounce is worked out from this direction, not from the body's velocity.
    engine::Vector2 currentMovmentDir{0, 0};
    tween::SequencePtr mergeSequence;

    uint8_t GetId() const { return id; }
    bool GetCanBeDragged() const { return canBeDragged; }
    bool GetIsSnapping() const { return isSnapping; }
    bool GetIsPreviewing() const { return isPreviewing; }
    bool GetWasMerged() const { return wasMerged; }
    bool IsMerged() const { return isMerged; }
    void SetCanBeDragged(bool value) { canBeDragged = value; }
    void SetIsSnapping(bool value) { isSnapping = value; }
    void SetIsMerged(bool value, bool mergedSuccessfully);

    // Stores the place and glides there over 0.5 s.
    void SetInitialPosition(engine::Vector2 position);
    void SetRandomMovement();
    void PreviewMerged(bool value);
    void Merge();
    // The dragged piece passes false and shakes; its hidden twin passes true and fades in.
    void UnMerge(bool isTarget);
    void ResetShape();
    // The position on the screen (the task canvas draws in screen pixels).
    engine::Vector2 ScreenPosition() const;

    void OnPointerDown(ui::PointerEventData& e) override;
    void OnDrag(ui::PointerEventData& e) override;
    void OnPointerUp(ui::PointerEventData& e) override;
    void OnCollisionEnter2D(const physics::Collision2D& collision) override;

protected:
    void OnCreate() override;
    void OnDestroy() override;

private:
    void ScaleTo(float scale, float duration, tween::Ease ease);
    // Stops all four animations; used on reset and on destruction.
    void KillTweens();
    // scale_ and move_ are separate so that a glide and a change of size can run together.
    tween::TweenPtr scale_, move_;
    tween::SequencePtr unmergeSequence_;
};
