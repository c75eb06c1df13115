#include "minigames/robot/RobotTemplates.h"

#include "minigames/robot/FillRobotTaskWidget.h"
#include "platform/engine/Engine.h"
#include "tasks/TaskWidgetTemplate.h"
#include "tasks/pieces/TaskPointerRelay.h"
#include "ui/tweens/AlphaBreathingAnimation.h"

namespace RobotTemplates {

void Register(engine::Engine& e) {
  if (e.HasTemplate(kFillRobot)) return;
  e.RegisterTemplate(kFillRobot, [](engine::GameObject& root) {
    using namespace TaskWidgetTemplate;
    auto& panel = MakeRoot(root);
    AddText(panel, "Title", {0, 320}, {900, 60}, "Fill the fuel, then plug it into the robot", 36);
    // The robot with its fuel socket, and the connector on its hose.
    auto& robot = AddImage(panel, "Robot", {270, 40}, {260, 380}, {0.6f, 0.65f, 0.72f, 1});
    auto& robotT = robot.GetGameObject().GetTransform();
    AddImage(robotT, "RobotEyes", {0, 120}, {160, 40}, {0.2f, 0.8f, 0.95f, 1}).raycastTarget = false;
    AddImage(robotT, "FuelSocket", {-110, -40}, {40, 60}, {0.15f, 0.15f, 0.18f, 1}).raycastTarget = false;
    AddImage(panel, "Hose", {-60, -40}, {300, 16}, {0.1f, 0.1f, 0.1f, 1}).raycastTarget = false;
    auto& plug = AddImage(panel, "FuelConector", {80, -40}, {70, 70}, {0.95f, 0.75f, 0.2f, 1});
    auto* connector = plug.GetGameObject().AddComponent<HUDClickableElement>();
    connector->imageRender = engine::Ref<ui::Image>(&plug);

    const engine::Vector2 barAt{-250, 150}, buttonAt{-250, -170};
    AddImage(panel, "ProgressBarBackground", barAt, {460, 60}, {0.08f, 0.09f, 0.12f, 1});
    ui::Image& bar = AddImage(panel, "ProgressBar", barAt, {440, 44}, engine::Color::White());
    bar.type = ui::Image::Type::Filled;
    bar.fillMethod = ui::Image::FillMethod::Horizontal;
    bar.fillOrigin = ui::Image::OriginLeft;
    ui::Image& glow = AddImage(panel, "ButtonHigthLigth", buttonAt, {250, 250}, {1, 1, 0.6f, 0.4f});
    glow.raycastTarget = false;
    auto* breathing = glow.GetGameObject().AddComponent<AlphaBreathingAnimation>();
    breathing->minValue = 0.1f;
    breathing->maxValue = 0.5f;
    breathing->beatSpeed = 0.8f;
    ui::Button& button = AddButton(panel, "Button", buttonAt, {200, 200}, {0.8f, 0.25f, 0.2f, 1}, "FUEL");

    auto* w = root.AddComponent<FillRobotTaskWidget>();
    auto* relay = button.GetGameObject().AddComponent<TaskPointerRelay>();
    engine::Ref<FillRobotTaskWidget> widget(w);
    relay->onPress = [widget] {
      if (auto* h = widget.Get()) h->OnTriggerStartHold();
    };
    relay->onRelease = [widget] {
      if (auto* h = widget.Get()) h->OnTriggerStopHold(true);
    };
    w->fillStartColor = {0.85f, 0.3f, 0.2f, 1};
    w->fillEndColor = {0.3f, 0.85f, 0.35f, 1};
    w->robotImage = engine::Ref<ui::Image>(&robot);
    w->fuelConector = engine::Ref<HUDClickableElement>(connector);
  });
}

}  // namespace RobotTemplates
