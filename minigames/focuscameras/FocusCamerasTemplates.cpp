/*
 * Builds the camera panel: four cells, each with a screen, a knob, an invisible mark and a pair of
 * lamps, wired to one focus component. The finished cameras are handed as a list to the task
 * widget on the root, which takes its winning count from the list's size.
 */
#include "minigames/focuscameras/FocusCamerasTemplates.h"

#include <memory>
#include <string>

#include "minigames/focuscameras/FocusCamerasTaskWidget.h"
#include "platform/engine/Engine.h"
#include "tasks/TaskPanel.h"
#include "ui/Layout.h"

namespace FocusCamerasTemplates {

namespace {

using namespace layout;
using namespace taskpanel;

constexpr int kCameras = 4;

void Build(engine::GameObject& root) {
    auto& panel = MakeRoot(root, {1100, 800});
    PanelText(panel, "Title", {0, 350}, {900, 60}, "minigame_title_focus_cameras", 40);
    // One source material serves all the cameras; each makes its own instance from it in OnStart,
    // so their static levels stay independent.
    auto staticMaterial = std::make_shared<render::Material>("UI/ScreenStatic", "ScreenStatic");
    staticMaterial->SetFloat(HUDCameraFocus::kStatic, 1);
    std::vector<engine::Ref<HUDCameraFocus>> cameras;
    for (int i = 0; i < kCameras; ++i) {
        // Two by two grid: indices 0 and 1 form the upper row at y 150, 2 and 3 the lower at -200,
        // with even indices on the left.
        const engine::Vector2 at{(i % 2 == 0 ? -260.0f : 260.0f), (i < 2 ? 150.0f : -200.0f)};
        auto& cam = Centred(panel, "Camera" + std::to_string(i + 1), at, {500, 320});
        auto& screen = FilledRect(cam, "Screen", {-70, 20}, {320, 220}, {0.55f, 0.6f, 0.65f, 1});
        screen.raycastTarget = false;
        FilledRect(screen.GetGameObject().GetTransform(), "Scene", {0, -40}, {200, 60}, {0.25f, 0.4f, 0.3f, 1})
            .raycastTarget = false;
        // Shares the knob's centre and draws nothing; what matters is its rotation, which is
        // compared with the knob's.
        auto& mark = Centred(cam, "FocusPoint", {170, 20}, {10, 10});
        auto& knob = FilledRect(cam, "Knob", {170, 20}, {140, 140}, {0.2f, 0.22f, 0.28f, 1});
        // Sits above the knob's centre, so the pointer shows the knob's up direction, the one
        // tested against the mark.
        FilledRect(knob.GetGameObject().GetTransform(), "KnobPointer", {0, 50}, {14, 40}, {0.95f, 0.95f, 0.95f, 1})
            .raycastTarget = false;
        auto& off = FilledRect(cam, "OffLight", {170, -120}, {34, 34}, {0.35f, 0.1f, 0.1f, 1});
        off.raycastTarget = false;
        auto& on = FilledRect(cam, "OnLight", {170, -120}, {34, 34}, {0.2f, 1, 0.35f, 1});
        on.raycastTarget = false;
        // Both lamps occupy the same spot, so just one of them may be active at a time.
        on.GetGameObject().SetActive(false);
        auto* k = knob.GetGameObject().AddComponent<HUDCameraKnob>();
        auto* focus = cam.GetGameObject().AddComponent<HUDCameraFocus>();
        focus->focusKnob = engine::Ref<HUDCameraKnob>(k);
        focus->screen = engine::Ref<ui::Image>(&screen);
        focus->screenStatic = staticMaterial;
        focus->focusPoint = engine::Ref<engine::Transform>(&mark.GetGameObject().GetTransform());
        focus->offLight = engine::Ref<engine::GameObject>(&off.GetGameObject());
        focus->onLight = engine::Ref<engine::GameObject>(&on.GetGameObject());
        cameras.emplace_back(focus);
    }
    auto* w = root.AddComponent<FocusCamerasTaskWidget>();
    w->camerasKnobs = std::move(cameras);
}

}  // namespace

void Register(engine::Engine& e) {
    if (!e.HasTemplate(kFocusCameras)) e.RegisterTemplate(kFocusCameras, Build);
}

}  // namespace FocusCamerasTemplates
