/*
 * Two setters assign one of two stored sprites to a single Image, and do nothing when there is
 * none.
 */
#pragma once
// Swaps its image between a default and a recoloured sprite.
#include <memory>

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"
#include "platform/render/Sprite.h"
#include "platform/ui/Image.h"

class HUDMineralSynthRecolor : public engine::Component {
public:
    std::shared_ptr<render::Sprite> defaultImage;
    std::shared_ptr<render::Sprite> recolorImage;
    engine::Ref<ui::Image> image;

    void SetDefaultImage() {
        if (auto* i = image.Get()) i->sprite = defaultImage;
    }
    void SetRecolorImage() {
        if (auto* i = image.Get()) i->sprite = recolorImage;
    }

protected:
    // Takes the Image from the component's own object, replacing a reference assigned before
    // creation.
    void OnCreate() override { image = engine::Ref<ui::Image>(GetGameObject().GetComponent<ui::Image>()); }
};
