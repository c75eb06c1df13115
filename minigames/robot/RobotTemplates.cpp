#include "minigames/robot/RobotTemplates.h"

#include "minigames/robot/FillRobotTaskWidget.h"
#include "platform/engine/Engine.h"
#include "tasks/TaskPanel.h"
#include "ui/Layout.h"
#include "tasks/hold/HoldLayout.h"

namespace RobotTemplates {

void Register(engine::Engine& e) {
    if (e.HasTemplate(kFillRobot)) return;
    e.RegisterTemplate(kFillRobot, [](engine::GameObject& root) {
        using namespace layout;
        using namespace taskpanel;
        auto& panel = MakeRoot(root);
        PanelText(panel, "Title", {0, 320}, {900, 60}, "minigame_title_refuel_robot", 36);
        // The robot with its fuel socket, and the connector on its hose.
        auto& robot = FilledRect(panel, "Robot", {270, 40}, {260, 380}, {0.6f, 0.65f, 0.72f, 1});
        auto& robotT = robot.GetGameObject().GetTransform();
        FilledRect(robotT, "RobotEyes", {0, 120}, {160, 40}, {0.2f, 0.8f, 0.95f, 1}).raycastTarget = false;
        FilledRect(robotT, "FuelSocket", {-110, -40}, {40, 60}, {0.15f, 0.15f, 0.18f, 1}).raycastTarget = false;
        FilledRect(panel, "Hose", {-60, -40}, {300, 16}, {0.1f, 0.1f, 0.1f, 1}).raycastTarget = false;
        auto& plug = FilledRect(panel, "FuelConector", {80, -40}, {70, 70}, {0.95f, 0.75f, 0.2f, 1});
        auto* connector = plug.GetGameObject().AddComponent<HUDClickableElement>();
        connector->imageRender = engine::Ref<ui::Image>(&plug);

        auto* w =
            HoldLayout::Build<FillRobotTaskWidget>(root, panel, {-250, 150}, {-250, -170}, 440, "minigame_button_fuel");
        w->robotImage = engine::Ref<ui::Image>(&robot);
        w->fuelConector = engine::Ref<HUDClickableElement>(connector);
    });
}

}  // namespace RobotTemplates
