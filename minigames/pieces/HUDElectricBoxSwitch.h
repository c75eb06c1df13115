#pragma once
// A two-state switch of the electric box: flipped by a press while interactable; redraws its
// sprite and outline in the frame after a change.
#include <functional>
#include <memory>
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/render/Material.h"
#include "platform/render/Sprite.h"
#include "platform/ui/EventHandlers.h"
#include "platform/ui/Image.h"

class HUDElectricBoxSwitch : public engine::Component, public ui::IPointerDownHandler {
public:
    std::shared_ptr<render::Sprite> offStateImage;
    std::shared_ptr<render::Sprite> onStateImage;
    std::string clickSFX;
    engine::Ref<ui::Image> stateImage;
    std::shared_ptr<render::Material> outlineMaterial;
    bool isDirty = true;
    bool state = false;
    bool interactuable = false;
    std::function<void()> onChangeState;

    void SetInteractuable(bool value);
    void SetState(bool value);
    void SetOnChangeState(std::function<void()> callback) { onChangeState = std::move(callback); }
    bool GetState() const { return state; }

    void OnPointerDown(ui::PointerEventData& e) override;

protected:
    void OnCreate() override;
    void OnUpdate() override;
};
