#pragma once
// Robot refuelling: hold the button until the fuel bar is full, then tap the lit fuel connector
// to plug it into the robot, whose outline turns green.
#include "platform/engine/Color.h"
#include "platform/engine/Ref.h"
#include "platform/ui/Image.h"
#include "tasks/click/HUDClickableElement.h"
#include "tasks/hold/HoldButtonTaskWidget.h"

class FillRobotTaskWidget : public HoldButtonTaskWidget {
public:
    engine::Ref<ui::Image> robotImage;
    engine::Ref<HUDClickableElement> fuelConector;
    engine::Ref<ui::Image> fuelConectorImage;

    // The connector was tapped.
    void OnFillConected();
    // The outline on the material an image renders with.
    static void SetVFX(ui::Image* image, engine::Color color, float thickness);

protected:
    void OnInit() override;
    void ResetTaskView() override;
    void FillCompleted() override;
};
