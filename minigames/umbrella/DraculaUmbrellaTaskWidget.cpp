/*
 * Turns the umbrella's position into shade or sun once per frame, which sets the fill direction
 * and is raised to the vampire.
 */
#include "minigames/umbrella/DraculaUmbrellaTaskWidget.h"

#include "tasks/TaskSound.h"

void DraculaUmbrellaTaskWidget::OnSetup() {
    SolarRefuelTaskWidget::OnSetup();
    if (auto* d = dracula.Get()) d->Init(OnFilling);
}

void DraculaUmbrellaTaskWidget::OnUpdate() {
    LocalTaskWidget::OnUpdate();
    if (alreadyFilled) return;
    HUDSolarPanel* umbrella = solarPanel.Get();
    ui::RectTransform* rt = umbrella ? umbrella->GetRectTransform() : nullptr;
    // A missing umbrella reads as the threshold itself, which the strict comparison counts as sun.
    const float x = rt ? rt->OffsetMin().x : fillTreshold;
    const bool shaded = -fillTreshold < x && x < fillTreshold;
    // Plays on entering the shade, not while staying there.
    if (shaded && fillMultiplier != 1) TaskSound::Play("Sounds/SFX/Minigames/Mansion/SFX_VampireOk");
    fillMultiplier = shaded ? 1 : -1;
    OnFilling.Raise(shaded);
    UpdateFill();
}
