/*
 * Keeps the state of one cable as three flags: isInteractuable gates dragging, isInsideSlot
 * follows the snap during a drag, and isCompleted ends it for good until ResetCable. Positions are
 * anchored ones, while the pointer is converted through cablesContiner, which defaults to the
 * parent rectangle.
 */
#pragma once
// A loose cable end the player drags into its fixed socket (where the cable sat when it
// initialised); it snaps in while near and plugs in on release.
#include <functional>
#include <memory>

#include "platform/engine/GameObject.h"
#include "platform/engine/Vector2.h"
#include "platform/render/Material.h"
#include "platform/tween/Tween.h"
#include "platform/ui/EventHandlers.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "ui/UIComponent.h"

class HUDColorCable : public UIComponent,
                      public ui::IBeginDragHandler,
                      public ui::IDragHandler,
                      public ui::IEndDragHandler {
public:
    engine::Ref<engine::GameObject> isInteractuableVFX;
    engine::Ref<ui::RectTransform> cablesContiner;
    engine::Ref<ui::Image> cableImage;
    // Offset from the socket after a reset, with x mirrored for cables left of centre.
    engine::Vector2 initialPosition{30, 40};
    // Put on the image while the cable is interactable and taken off otherwise.
    std::shared_ptr<render::Material> highLightMaterial;
    // A squared distance: 900 snaps within 30 units.
    float minSnapDistance = 900;
    bool isInteractuable = false;
    bool isCompleted = false;
    bool isInsideSlot = false;
    // The socket, as the cable's anchored position at initialisation; the cable must be built in
    // its plugged position.
    engine::Vector2 slotPos;
    engine::Vector2 grabOffset;
    std::function<void()> onCompleted;

    engine::Vector2 SlotPos() const { return slotPos; }
    bool IsCompleted() const { return isCompleted; }
    void SetOnCompleted(std::function<void()> value) { onCompleted = std::move(value); }
    void SetIsInteractuable(bool value);
    void ResetCable();

    void OnBeginDrag(ui::PointerEventData& e) override;
    void OnDrag(ui::PointerEventData& e) override;
    void OnEndDrag(ui::PointerEventData& e) override;

protected:
    void OnInit() override;
    void OnDisable() override;

private:
    ui::RectTransform* Rect() const { return GetGameObject().GetComponent<ui::RectTransform>(); }
    void KillTweens();
    void ScaleTo(float scale, float delay = 0);

    // The one running scale tween; a new one replaces it.
    tween::TweenPtr scaleTween_;
};
