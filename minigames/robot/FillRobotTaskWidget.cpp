#include "minigames/robot/FillRobotTaskWidget.h"

#include "platform/engine/GameObject.h"
#include "tasks/TaskSound.h"
#include "tasks/pieces/UIOutline.h"

namespace {
constexpr float kThickness = 3;
const engine::Color kYellow{1, 0.92f, 0.016f, 1};
const engine::Color kGreen{0, 1, 0, 1};
}  // namespace

void FillRobotTaskWidget::OnInit() {
    HoldButtonTaskWidget::OnInit();
    if (HUDClickableElement* connector = fuelConector.Get())
        fuelConectorImage = engine::Ref<ui::Image>(connector->GetGameObject().GetComponent<ui::Image>());
    if (auto* robot = robotImage.Get()) robot->GetMaterialInstance();
    if (auto* image = fuelConectorImage.Get()) image->GetMaterialInstance();
}

void FillRobotTaskWidget::SetVFX(ui::Image* image, engine::Color color, float thickness) {
    render::Material* m = image ? image->Material().get() : nullptr;
    if (!m) return;
    m->SetFloat(UIOutline::kThickness, thickness);
    m->SetFloat(UIOutline::kHighlight, 0);
    m->SetFloat(UIOutline::kIntensity, 1);
    m->EnableKeyword(UIOutline::kOff);
    m->DisableKeyword(UIOutline::kOn);
    m->SetColor(UIOutline::kColor, color);
}

void FillRobotTaskWidget::ResetTaskView() {
    HoldButtonTaskWidget::ResetTaskView();
    if (HUDClickableElement* connector = fuelConector.Get()) {
        connector->SetRequieredClicks(1);
        connector->SetInteractable(false);
    }
    SetVFX(robotImage.Get(), fillStartColor, kThickness);
    SetVFX(fuelConectorImage.Get(), engine::Color::White(), 0);
}

void FillRobotTaskWidget::FillCompleted() {
    completed = true;
    SetInteractable(false);
    if (auto* bar = progressBarImage.Get()) bar->SetFillAmount(1);
    TaskSound::Play(kStepDoneSound);
    if (HUDClickableElement* connector = fuelConector.Get()) {
        connector->SetInteractable(true);
        engine::Ref<FillRobotTaskWidget> self(this);
        connector->OnCompleted = {[self] {
            if (auto* w = self.Get()) w->OnFillConected();
        }};
    }
    SetVFX(fuelConectorImage.Get(), kYellow, kThickness);
}

void FillRobotTaskWidget::OnFillConected() {
    SetVFX(robotImage.Get(), kGreen, kThickness);
    SetVFX(fuelConectorImage.Get(), engine::Color::White(), 0);
    HoldButtonTaskWidget::FillCompleted();
}
