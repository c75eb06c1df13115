#pragma once
// Slide the umbrella over the vampire: shaded, the bar fills; in the sun he burns and it drains.
#include "minigames/pieces/FillingEvent.h"
#include "minigames/pieces/HUDDracula.h"
#include "minigames/pieces/SolarRefuelTaskWidget.h"

class DraculaUmbrellaTaskWidget : public SolarRefuelTaskWidget {
public:
    engine::Ref<HUDDracula> dracula;
    FillingEvent OnFilling;  // every frame: the umbrella shades the vampire

protected:
    void OnSetup() override;
    void OnUpdate() override;
};
