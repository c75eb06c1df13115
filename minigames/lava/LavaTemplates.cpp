/*
 * Builds the object tree of the lava mini-game in code and registers it under its template name.
 * The builder adds the widget to the root, hands it the prop jars directly, and creates the other
 * parts under the names that the widget's OnInit searches for. Changing one of those names here
 * therefore means changing it there as well.
 */
#include "minigames/lava/LavaTemplates.h"

#include <string>

#include "minigames/lava/FillLavaContainerTaskWidget.h"
#include "platform/engine/Engine.h"
#include "tasks/TaskPanel.h"
#include "ui/Layout.h"
#include "tasks/pieces/ImageHighligter.h"

namespace LavaTemplates {

namespace {

using namespace layout;
using namespace taskpanel;
using engine::Color;

// Outer size of a jar. The layers are inset from it: the container layers come to 100 x 180 and
// the fill to 90 x 170, leaving a rim around the lava.
constexpr engine::Vector2 kJar{110, 190};

// Stacks four layers on a button and adds the jar component last, when its child objects already
// exist. The layers are not raycast targets, so pointer input goes to the button beneath them.
HUDLavaContainer& Jar(engine::Transform& parent, const std::string& name, engine::Vector2 at) {
    ui::Button& button = PanelButton(parent, name, at, kJar, {0.55f, 0.6f, 0.7f, 0.35f});
    auto& g = button.GetGameObject();
    g.AddComponent<ImageHighligter>();
    FilledRect(g.GetTransform(), "EmptyContainer", {0, 0}, kJar - engine::Vector2{10, 10}, {0.75f, 0.85f, 0.95f, 0.45f})
        .raycastTarget = false;
    FilledRect(g.GetTransform(), "ContainerFill", {0, 0}, kJar - engine::Vector2{20, 20}, {1.0f, 0.35f, 0.05f, 1})
        .raycastTarget = false;
    FilledRect(g.GetTransform(), "ContainerOff", {0, 0}, kJar - engine::Vector2{10, 10}, {0.35f, 0.2f, 0.15f, 1})
        .raycastTarget = false;
    FilledRect(g.GetTransform(), "ContainerOn", {0, 0}, kJar - engine::Vector2{10, 10}, {1, 0.55f, 0.15f, 1})
        .raycastTarget = false;
    return *g.AddComponent<HUDLavaContainer>();
}

engine::GameObject& Led(engine::Transform& parent, const std::string& name, engine::Vector2 at) {
    auto& led = FilledRect(parent, name, at, {26, 26}, {0.3f, 1, 0.4f, 1});
    led.raycastTarget = false;
    return led.GetGameObject();
}

void BuildFillLavaContainer(engine::GameObject& root) {
    auto& panel = MakeRoot(root, kPanelSize, {0.15f, 0.13f, 0.14f, 1});
    PanelText(panel, "Title", {0, 340}, {900, 60}, "minigame_title_fill_lava", 40);
    auto& shelf = FilledRect(panel, "Shelf", {-330, -60}, {420, 300}, {0.22f, 0.2f, 0.22f, 1});
    shelf.raycastTarget = false;
    auto* w = root.AddComponent<FillLavaContainerTaskWidget>();
    for (int i = 0; i < 3; ++i) {
        // Gives x = -460, -330 and -200, so the middle jar shares the shelf's x of -330.
        const float x = -460.0f + 130.0f * static_cast<float>(i);
        auto& prop = Jar(panel, "PropJar" + std::to_string(i), {x, -60});
        auto& led = Led(panel, "PropLed" + std::to_string(i), {x, -180});
        // The widget stores refs to these pairs, so the prop names are free to change, unlike the
        // names looked up in OnInit.
        w->propContainers.push_back({engine::Ref<HUDLavaContainer>(&prop), engine::Ref<engine::GameObject>(&led)});
    }
    auto& station = FilledRect(panel, "Station", {180, -60}, {300, 420}, {0.25f, 0.25f, 0.3f, 1});
    station.raycastTarget = false;
    // The station, jar, LED and scanner head share x = 180 so that they line up in one column.
    Jar(panel, "ContainerToFill", {180, -120});
    Led(panel, "ContainerLedOn", {180, -250});
    auto& head = FilledRect(panel, "ScanerContainer", {180, 110}, {200, 40}, {0.45f, 0.45f, 0.55f, 1});
    head.raycastTarget = false;
    FilledRect(head.GetGameObject().GetTransform(), "LaserOn", {0, -30}, {200, 8}, {1, 0.1f, 0.1f, 1}).raycastTarget =
        false;
    head.GetGameObject().AddComponent<HUDLavaScaner>();
    ui::Button& fill =
        PanelButton(panel, "FillButton", {420, 40}, {160, 90}, {0.85f, 0.45f, 0.15f, 1}, "minigame_button_fill");
    // OnInit looks for a ButtonHoldHelper on FillButton, not a plain button, so the fill control
    // would go unbound without this component.
    fill.GetGameObject().AddComponent<ButtonHoldHelper>();
    PanelButton(panel, "ScanButton", {420, -80}, {160, 90}, {0.3f, 0.55f, 0.9f, 1}, "minigame_button_scan");
    PanelButton(panel, "SelectButton", {420, -200}, {160, 90}, {0.35f, 0.8f, 0.45f, 1}, "minigame_button_take");
    Label(panel, "Timer", {180, 200}, {200, 70}, 56, engine::Color::White(), "0");
    PanelText(panel, "ComeBack", {180, 260}, {600, 50}, "minigame_lava_come_back", 32, {1, 0.85f, 0.5f, 1});
}

}  // namespace

// A second call finds the name already registered and returns, leaving the first builder in place.
void Register(engine::Engine& e) {
    if (e.HasTemplate(kFillLavaContainer)) return;
    e.RegisterTemplate(kFillLavaContainer, BuildFillLavaContainer);
}

}  // namespace LavaTemplates
