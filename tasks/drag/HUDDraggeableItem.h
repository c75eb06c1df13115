#pragma once
// A piece the player drags inside a mini-game: follows the pointer at the offset where it was
// grabbed, tests itself against one snap target while it moves, and reports press, drag,
// release and snap to its owner. Inert until the owner calls SetCanDrag(true).
#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Color.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Vector2.h"
#include "platform/engine/Vector3.h"
#include "platform/render/Material.h"
#include "platform/tween/Tween.h"
#include "platform/ui/EventHandlers.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

class HUDDraggeableItem : public engine::Component,
                          public ui::IPointerDownHandler,
                          public ui::IDragHandler,
                          public ui::IPointerUpHandler {
public:
    using Listener = std::function<void(HUDDraggeableItem&)>;

    bool animateGrab = false;
    bool snapToPosition = false;
    engine::Color highlightColor = engine::Color::White();
    float snapDistance = 0;
    std::string grabSFX;
    std::string releaseSFX;
    std::shared_ptr<render::Material> highlightReference;
    engine::Ref<ui::RectTransform> snapTarget;

    // Runs OnInitialize once (also at creation).
    void Initialize();
    // Sets canDrag and switches the outline with it.
    void SetCanDrag(bool value);
    bool GetCanDrag() const { return canDrag; }
    void SetSnapTarget(ui::RectTransform* target, float distance);
    void SetInitialAnchoredPosition(engine::Vector2 position) { initialAnchoredPosition = position; }
    // Home: a 0.1 s anchored-position tween when animate, else at once.
    void ReturnToInitialPosition(bool animate);
    // Only with animateGrab: scale 1, over 0.15 s when animate.
    void ReturnToReleaseScale(bool animate);
    // The world position of the snap target, at once; no event.
    void SnapToSnapPosition();
    // Not in snap position, home and scale 1 at once; canDrag kept.
    virtual void ResetDraggeableItem();
    bool GetIsInSnapPosition() const { return isInSnapPosition; }
    bool GetShouldSnap() const { return snapToPosition; }
    engine::Vector2 GetInitilAnchoredPosition() const { return initialAnchoredPosition; }
    ui::Image* GetImage() const { return image.Get(); }
    ui::RectTransform* GetSnapTarget() const { return snapTarget.Get(); }
    ui::RectTransform* GetRectTransform() const { return rectTransform.Get(); }

    // Subscribers are told apart by the id these return.
    int AddOnDragStart(Listener l) { return Add(onDragStart, std::move(l)); }
    int AddOnDrag(Listener l) { return Add(onDrag, std::move(l)); }
    int AddOnRelease(Listener l) { return Add(onRelease, std::move(l)); }
    int AddOnSnapPositionReached(Listener l) { return Add(onSnapPositionReached, std::move(l)); }
    void RemoveOnDragStart(int id) { Remove(onDragStart, id); }
    void RemoveOnDrag(int id) { Remove(onDrag, id); }
    void RemoveOnRelease(int id) { Remove(onRelease, id); }
    void RemoveOnSnapPositionReached(int id) { Remove(onSnapPositionReached, id); }

    void OnPointerDown(ui::PointerEventData& e) final;
    void OnDrag(ui::PointerEventData& e) final;
    void OnPointerUp(ui::PointerEventData& e) final;

    bool isInSnapPosition = false;
    bool canDrag = false;
    bool isInitialized = false;
    engine::Vector2 initialAnchoredPosition;
    engine::Vector3 grabOffset;
    engine::Ref<ui::Image> image;
    std::shared_ptr<render::Material> currentMaterial;
    engine::Ref<ui::RectTransform> rectTransform;
    tween::TweenPtr scaleAnimation;

protected:
    void OnCreate() override { Initialize(); }
    void OnDisable() override;

    virtual void OnInitialize();
    virtual void OnPointerDownEvent(ui::PointerEventData& e);
    virtual void OnDragEvent(ui::PointerEventData& e);
    virtual void SnapPositionReached();
    void MoveToPosition(engine::Vector3 position);
    void CheckSnaping();

private:
    struct Entry {
        int id;
        Listener fn;
    };
    int Add(std::vector<Entry>& list, Listener l);
    static void Remove(std::vector<Entry>& list, int id);
    void Raise(const std::vector<Entry>& list);
    void KillScale();

    std::vector<Entry> onDragStart, onDrag, onRelease, onSnapPositionReached;
    int nextId_ = 1;
};

// A draggable kept inside a rectangle of the layout (its world corners as last cached).
class HUDConstrainedDraggable : public HUDDraggeableItem {
public:
    engine::Ref<ui::RectTransform> boundsRect;
    std::array<engine::Vector3, 4> worldCorners{};

    // Reads the world corners of boundsRect again (after a layout change).
    void CatchBoundsWorldCorners();

protected:
    void OnInitialize() override;
    void OnDragEvent(ui::PointerEventData& e) override;
    void ConstrainPosition();
};
