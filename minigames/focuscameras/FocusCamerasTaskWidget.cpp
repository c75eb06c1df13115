/*
 * Sets up a round of the camera game and decides when it is won. Opening gives each camera a
 * random mark and turns its knob well away from it; each camera then reports its own lock, and the
 * repair is held or completed when the reports equal the number of cameras.
 */
#include "minigames/focuscameras/FocusCamerasTaskWidget.h"

#include "minigames/pieces/RepairHold.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Random.h"

void FocusCamerasTaskWidget::OnSetup() {
    engine::Ref<FocusCamerasTaskWidget> self(this);
    // -1 stands for "no listener", so OnDestroy skips slots whose camera was absent here.
    listeners_.assign(camerasKnobs.size(), -1);
    for (size_t i = 0; i < camerasKnobs.size(); ++i)
        if (auto* camera = camerasKnobs[i].Get()) {
            listeners_[i] = camera->OnFocused.AddListener([self] {
                if (auto* w = self.Get()) w->OnFocused();
            });
            camera->SetKnobRotationAudioStep(rotationAudioStep);
        }
}

void FocusCamerasTaskWidget::OnOpen() {
    LocalTaskSabotageWidget::OnOpen();
    focusedCamerasCount = 0;
    if (camerasKnobs.empty()) return;
    // Must come before the resets, which apply the knob rotation chosen here and compute the
    // static from the new mark.
    SetRandomRotations();
    for (auto& ref : camerasKnobs)
        if (auto* camera = ref.Get()) camera->ResetToInitialState();
}

void FocusCamerasTaskWidget::SetRandomRotations() {
    auto& random = GetEngine().GetRandom();
    for (auto& ref : camerasKnobs) {
        HUDCameraFocus* camera = ref.Get();
        HUDCameraKnob* knob = camera ? camera->GetFocusKnob() : nullptr;
        if (!knob) continue;
        const float angle = random.Range(0.0f, 360.0f);
        camera->SetFocusPoint(angle);
        const float t = camera->GetThreshold();
        // Keeps the knob from starting solved. With a threshold of 7, b + r lies 12 to 36 degrees
        // below the mark; adding s puts the start 124 to 188 degrees past it.
        const float b = angle - t - 5;
        const float r = random.Range(-(2 * t + 10), 0.0f);
        const float s = random.Range(160.0f, 200.0f);
        knob->SetInitialRotation({0, 0, b + r + s});
    }
}

void FocusCamerasTaskWidget::OnFocused() {
    ++focusedCamerasCount;
    if (focusedCamerasCount != static_cast<int>(camerasKnobs.size())) return;
    RepairHold::HoldOrComplete(*this);
}

void FocusCamerasTaskWidget::OnDestroy() {
    LocalTaskSabotageWidget::OnDestroy();
    for (size_t i = 0; i < camerasKnobs.size() && i < listeners_.size(); ++i)
        if (auto* camera = camerasKnobs[i].Get(); camera && listeners_[i] >= 0)
            camera->OnFocused.RemoveListener(listeners_[i]);
    listeners_.clear();
}
