#pragma once
// The lever of the electric box: follows the pointer's height between its bounds while it may be
// dragged (then outlined) and tells its owner when it is grabbed and let go.
#include <functional>
#include <memory>
#include <vector>

#include "minigames/pieces/ListenerList.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Vector3.h"
#include "platform/render/Material.h"
#include "platform/tween/Tween.h"
#include "platform/ui/EventHandlers.h"
#include "platform/ui/Image.h"

class HUDElectricBoxLever : public engine::Component,
                            public ui::IPointerDownHandler,
                            public ui::IDragHandler,
                            public ui::IPointerUpHandler {
public:
    using Listener = std::function<void(bool)>;

    float rotationBounds = 30;
    engine::Ref<ui::Image> leverImage;
    engine::Vector3 targetRotation{0, 0, 0};
    bool canDrag = true;
    float normalizedY = 0;
    std::shared_ptr<render::Material> outlineMaterialClone;

    int AddOnDragStatusChange(Listener l) { return onDragStatusChange_.Add(std::move(l)); }
    void RemoveOnDragStatusChange(int id) { onDragStatusChange_.Remove(id); }
    void SetCanDrag(bool value);
    // At rest, fully up.
    void ResetLever();
    // Back up over 0.15 s.
    void ReturnToInitPosition();

    void OnPointerDown(ui::PointerEventData& e) override;
    void OnDrag(ui::PointerEventData& e) override;
    void OnPointerUp(ui::PointerEventData& e) override;

protected:
    void OnCreate() override;
    void OnDestroy() override;

private:
    ListenerList<bool> onDragStatusChange_;
    tween::TweenPtr returnTween_;
};
