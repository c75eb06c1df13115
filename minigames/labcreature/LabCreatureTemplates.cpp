/*
 * Builds the panel of the lab creature game from plain rectangles and registers it with the engine
 * under a prefab path. Two helpers make the repeated parts, a cable with its socket and a gauge
 * with its lamp, and Register calls each of them twice with other names and positions. The widget
 * is added to the root last, and only its snap distance and sounds are set here. The sparks and
 * the lit lamps start inactive.
 */
#include "minigames/labcreature/LabCreatureTemplates.h"

#include <string>

#include "minigames/labcreature/LabCreatureTaskWidget.h"
#include "platform/engine/Engine.h"
#include "platform/ui/Slider.h"
#include "tasks/TaskPanel.h"
#include "ui/Layout.h"

namespace LabCreatureTemplates {

namespace {
using engine::Vector2;
using namespace layout;
using namespace taskpanel;
// Sizes both the track and the handle area; the reading and the lamp are placed from its height,
// so they follow a change made here.
constexpr Vector2 kTrack{60, 420};

// A cable end the player drags inside the cable area, and its socket with plug and sparks.
void Cable(ui::RectTransform& area, const std::string& name, float y, const char* plug, const char* sparks) {
    // Socket and cable share the same height and start 340 units apart, at x 170 and x -170.
    auto& socket = FilledRect(area, name + "_Target", {170, y}, {70, 70}, {0.12f, 0.12f, 0.14f, 1});
    socket.raycastTarget = false;
    auto& plugImage =
        FilledRect(socket.GetGameObject().GetTransform(), plug, {0, 0}, {50, 50}, {0.55f, 0.55f, 0.6f, 1});
    plugImage.raycastTarget = false;
    plugImage.GetGameObject().AddComponent<ImageHighligter>();
    auto& vfx = FilledRect(socket.GetGameObject().GetTransform(), sparks, {0, 50}, {90, 24}, {0.6f, 0.85f, 1, 0.9f});
    vfx.raycastTarget = false;
    vfx.GetGameObject().SetActive(false);
    // The sign of y picks the colour: 170 gives the red upper cable, -170 the blue lower one.
    auto& cable = FilledRect(area, name, {-170, y}, {90, 50},
                             y > 0 ? engine::Color{0.85f, 0.3f, 0.25f, 1} : engine::Color{0.25f, 0.45f, 0.9f, 1});
    auto* drag = cable.GetGameObject().AddComponent<HUDConstrainedDraggable>();
    // The bounds are the area that also holds the socket, so the socket lies within the cable's
    // reach.
    drag->boundsRect = engine::Ref<ui::RectTransform>(&area);
    drag->snapToPosition = true;
    drag->animateGrab = true;
}

// A vertical slider with its handle, target mark, reading and LED.
void Gauge(ui::RectTransform& panel, const std::string& name, float x, const char* text, const char* led) {
    // The track keeps its raycast flag while the target and handle give theirs up, so pointer
    // input lands on the object that carries both slider components.
    auto& track = FilledRect(panel, name, {x, -40}, kTrack, {0.15f, 0.15f, 0.2f, 1});
    auto& area = Centred(track.GetGameObject().GetTransform(), "Handle Slide Area", {0, 0}, kTrack);
    auto& target = FilledRect(area, "Target", {0, 0}, {90, 6}, {0.3f, 0.9f, 0.3f, 1});
    target.raycastTarget = false;
    // Anchored to the bottom centre, so y counts up from the low end of the track, 0 to 420, in
    // the direction the slider runs.
    target.GetGameObject().GetComponent<ui::RectTransform>()->SetAnchors({0.5f, 0}, {0.5f, 0});
    auto& handle = FilledRect(area, "Handle", {0, 0}, {80, 30}, {0.9f, 0.9f, 0.9f, 1});
    handle.raycastTarget = false;
    auto* slider = track.GetGameObject().AddComponent<ui::Slider>();
    slider->direction = ui::Slider::Direction::BottomToTop;
    slider->handleRect = engine::Ref<ui::RectTransform>(handle.GetGameObject().GetComponent<ui::RectTransform>());
    auto* focus = track.GetGameObject().AddComponent<HUDFocusableSlider>();
    focus->focusThreshold = 0.05f;
    // The track is centred at y -40, so its top is at -40 + 210 = 170. The reading sits at 210 +
    // 10 = 220 and is 50 high, which leaves a gap of 25.
    Label(panel, text, {x, kTrack.y / 2 + 10}, {220, 50}, 34, engine::Color::White(), "0.0");
    // At -210 - 90 = -300 the lamp's upper edge is -280, 30 below the track's lower end at -250.
    auto& lamp =
        FilledRect(panel, std::string(led) + "Base", {x, -kTrack.y / 2 - 90}, {40, 40}, {0.2f, 0.05f, 0.05f, 1});
    lamp.raycastTarget = false;
    // Covers the dark base at the same size, so switching this one object on or off lights or
    // darkens the lamp.
    auto& on = FilledRect(lamp.GetGameObject().GetTransform(), led, {0, 0}, {40, 40}, {0.3f, 1, 0.4f, 1});
    on.raycastTarget = false;
    on.GetGameObject().SetActive(false);
}
}  // namespace

void Register(engine::Engine& e) {
    const std::string path = std::string("Prefabs/Tasks/") + kName;
    // A second call for the same path changes nothing; the first builder stays.
    if (e.HasTemplate(path)) return;
    // The builder captures nothing, so it does not depend on locals of Register when it runs
    // later.
    e.RegisterTemplate(path, [](engine::GameObject& root) {
        auto& panel = MakeRoot(root);
        PanelText(panel, "Title", {0, 330}, {1000, 60}, "minigame_title_lab_creature", 34);
        auto& cables = *FilledRect(panel, "CableArea", {-260, -20}, {520, 600}, {0.1f, 0.11f, 0.14f, 1})
                            .GetGameObject()
                            .GetComponent<ui::RectTransform>();
        cables.GetGameObject().GetComponent<ui::Image>()->raycastTarget = false;
        FilledRect(cables, "Creature", {0, 0}, {140, 200}, {0.35f, 0.6f, 0.4f, 1}).raycastTarget = false;
        Cable(cables, "Cable_1", 170, "TopPlug", "TopElectricBoxVFX");
        Cable(cables, "Cable_2", -170, "BottomPlug", "BottomElectricBoxVFX");
        Gauge(panel, "TemperatureSlider", 180, "TemperatureText", "TemperatureLedOn");
        Gauge(panel, "PHSlider", 400, "PHText", "PHLedOn");
        auto* w = root.AddComponent<LabCreatureTaskWidget>();
        w->cableSnapDistance = 40;
        w->valueChangeSound = "Sounds/SFX/SFX_ElectricityLoop";
        w->cableConnectedSound = {"Sounds/SFX/SFX_ElectricSpark1", "Sounds/SFX/SFX_ElectricSpark2",
                                  "Sounds/SFX/SFX_ElectricSpark3"};
    });
}

}  // namespace LabCreatureTemplates
