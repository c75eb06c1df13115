#pragma once
// A key of the colour-key game: dragged by the pointer, it snaps to its own slot while the pointer
// is near it and locks in when released there.
#include <functional>
#include <memory>
#include <string>

#include "minigames/colorkeys/HUDColorKeys.h"
#include "minigames/colorkeys/HUDColorKeysSlot.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Vector2.h"
#include "platform/render/Material.h"
#include "platform/tween/Tween.h"
#include "platform/ui/EventHandlers.h"
#include "platform/ui/RectTransform.h"

class HUDColorKeysKey : public HUDColorKeys,
                        public ui::IBeginDragHandler,
                        public ui::IDragHandler,
                        public ui::IEndDragHandler {
public:
    engine::Ref<ui::Image> highLight;
    std::shared_ptr<render::Material> highLightMaterialReference;
    engine::Ref<engine::GameObject> sideKey;
    engine::Ref<engine::GameObject> frontKey;  // its first child turns
    engine::Ref<ui::RectTransform> edgesContainer;
    engine::Ref<HUDColorKeysSlot> numberSequenceSlot;
    bool isCompleted = false;
    bool isInsideSlot = false;
    std::function<void()> OnCompleted;
    float minSnapDistance = 0;  // squared, in the container's local units
    std::shared_ptr<render::Material> highLightMaterial;
    engine::Vector2 slotPos;
    std::string GRAB_SFX = "Sounds/SFX/SFX_PickKey";
    std::string INSERT_SFX = "Sounds/SFX/SFX_InsertKey";

    virtual void Initialize(HUDColorKeysSlot* slot, std::function<void()> onCompleted);
    void SetMinSnapDistance(int value) { minSnapDistance = static_cast<float>(value); }
    bool IsCompleted() const { return isCompleted; }
    void SetContainerActive(bool active);

    void OnBeginDrag(ui::PointerEventData& e) override;
    void OnDrag(ui::PointerEventData& e) override;
    void OnEndDrag(ui::PointerEventData& e) override;

protected:
    virtual void OnConnectionCompleted();
    // The pointer clamped to the screen, in the container's local space.
    engine::Vector2 ClampedLocalPointer(engine::Vector2 screen) const;
    // A screen point in the container's local space.
    engine::Vector2 ToContainer(engine::Vector2 screen) const;
    // A local point of the container in world space.
    engine::Vector3 FromContainer(engine::Vector2 local) const;
    void ScaleTo(float scale, float delay = 0);
    // Into the slot at its centre: the sound, a light haptic, and the resting scale 1.1.
    void SeatIn(HUDColorKeysSlot& slot, const std::string& sound);
    void SetShown(const engine::Ref<engine::GameObject>& g, bool shown);
    void OnDisable() override;
    void KillTweens();

    tween::TweenPtr scaleTween;
    tween::TweenPtr turnTween;
};
