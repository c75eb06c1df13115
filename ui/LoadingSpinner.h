#pragma once
// The small rotating element of loading and waiting screens: turns clockwise 480 degrees per
// second of game time at speed 1, set from the game time rather than accumulated.
#include "platform/engine/Ref.h"
#include "platform/ui/Image.h"
#include "ui/UIComponent.h"

class LoadingSpinner : public UIComponent {
public:
    float rotationSpeed = 1.0f;
    engine::Ref<ui::Image> mainImage;

    void OnInit() override;

protected:
    void OnUpdate() override;
};
