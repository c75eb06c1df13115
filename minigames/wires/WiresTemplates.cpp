/*
 * Assembles the connect-wires panel in code and registers it as a template. BuildConnectWires
 * creates the widget, has BuildPanel add two groups of three port pairs, and then attaches the
 * power bar. Ids and pairs are not fixed here: the groups find the ports in their containers and
 * deal them at run time, so the layout only has to supply the parts and the references between
 * them.
 */
#include "minigames/wires/WiresTemplates.h"

#include <string>

#include "minigames/wires/ConnectWiresTaskWidget.h"
#include "tasks/TaskPanel.h"
#include "ui/Layout.h"

namespace WiresTemplates {

namespace {

using namespace layout;
using namespace taskpanel;
using engine::Color;

// The graphic's object must have a RectTransform, because the result is dereferenced unchecked.
ui::RectTransform& RectOf(ui::Graphic& g) { return *g.GetGameObject().GetComponent<ui::RectTransform>(); }

void BuildPanel(ConnectWiresTaskWidget& w, ui::RectTransform& parent, const std::string& name, float x) {
    auto& area = FilledRect(parent, name, {x, 30}, {500, 560}, {0.1f, 0.11f, 0.14f, 1});
    area.raycastTarget = false;
    auto& areaRect = RectOf(area);
    auto& left = Centred(areaRect, "LeftPorts", {-180, 0}, {80, 500});
    auto& right = Centred(areaRect, "RightPorts", {180, 0}, {80, 500});
    auto* group = area.GetGameObject().AddComponent<HUDPortConnectionsGroup>();
    // The group searches these containers for its ports, so each side must stay under its own
    // container.
    group->leftPortConnectionsContainer = engine::Ref<engine::GameObject>(&left.GetGameObject());
    group->rightPortConnectionsContainer = engine::Ref<engine::GameObject>(&right.GetGameObject());
    // One colour for each of the group's default ids 0, 1 and 2; more pairs would need more ids
    // and colours too.
    group->portConnectionsColors = {{0.9f, 0.2f, 0.2f, 1}, {0.95f, 0.85f, 0.2f, 1}, {0.25f, 0.5f, 0.95f, 1}};
    for (int i = 0; i < 3; ++i) {
        // Rows from top to bottom at y 160, 0 and -160, which leaves 90 units between ports 70
        // high.
        const float y = 160.0f - 160.0f * static_cast<float>(i);
        const std::string n = std::to_string(i);
        // Right port: hovered through its image; the wire ends at its connection point.
        auto& target = FilledRect(right, "Right" + n, {0, y}, {70, 70}, Color::White());
        // Five units inside the port's left edge, the side that faces the wires.
        auto& point = Centred(RectOf(target), "ConnectionPoint", {-30, 0}, {10, 10});
        auto& sparks = FilledRect(RectOf(target), "Particles", {0, 0}, {100, 100}, {1, 1, 0.6f, 0.35f});
        // The sparks are larger than the port and would otherwise take the pointer from it.
        sparks.raycastTarget = false;
        // Hidden until PlayParticles switches the object on for a finished connection.
        sparks.GetGameObject().SetActive(false);
        auto* destination = target.GetGameObject().AddComponent<HUDDestinationPort>();
        destination->connectionPoint = engine::Ref<ui::RectTransform>(&point);
        destination->cablePortImage = engine::Ref<ui::Image>(&target);
        destination->particles = engine::Ref<engine::GameObject>(&sparks.GetGameObject());
        destination->imagesToColorize = {engine::Ref<ui::Graphic>(&target)};

        // Left port: pressed and dragged; its wire is drawn from its centre.
        auto& port = FilledRect(left, "Left" + n, {0, y}, {70, 70}, {0.3f, 0.3f, 0.35f, 1});
        auto& colour = FilledRect(RectOf(port), "Color", {0, 0}, {46, 46}, Color::White());
        // The port beneath must receive the press, so its coloured centre lets the pointer
        // through.
        colour.raycastTarget = false;
        auto& lineRect = Centred(RectOf(port), "Wire", {0, 0}, {70, 70});
        auto* line = lineRect.GetGameObject().AddComponent<ui::UILineRenderer>();
        line->lineThickness = 18;
        // Both points start at the port's centre; HUDWire later moves the second one.
        line->points = {{0, 0}, {0, 0}};
        line->raycastTarget = false;
        line->SetColor({0.85f, 0.85f, 0.85f, 1});
        // Centred in the port like the line's rect, so its anchored position can serve directly as
        // the line's end point.
        auto& end = Centred(RectOf(port), "WireEnd", {0, 0}, {10, 10});
        // Must share the object with HUDDeparturePort, which finds its wire there with
        // GetComponent.
        auto* wire = port.GetGameObject().AddComponent<HUDWire>();
        wire->referencePoint = engine::Ref<ui::RectTransform>(&end);
        wire->wire = engine::Ref<ui::UILineRenderer>(line);
        auto* departure = port.GetGameObject().AddComponent<HUDDeparturePort>();
        departure->cablePortImage = engine::Ref<ui::Image>(&port);
        departure->cablePortColor = engine::Ref<ui::Image>(&colour);
        // The line is listed as well, so the wire takes the colour dealt to its port.
        departure->imagesToColorize = {engine::Ref<ui::Graphic>(&colour), engine::Ref<ui::Graphic>(line)};
    }
    w.portConnectionsGroups.emplace_back(group);
}

void BuildConnectWires(engine::GameObject& root) {
    auto& panel = MakeRoot(root);
    PanelText(panel, "Title", {0, 340}, {900, 60}, "minigame_title_connect_wires", 40);
    auto* w = root.AddComponent<ConnectWiresTaskWidget>();
    // The list starts with two empty references; clearing it leaves just the panels appended
    // below.
    w->portConnectionsGroups.clear();
    // At 500 wide, the panels span -525 to -25 and 25 to 525, with a gap of 50 between them.
    BuildPanel(*w, panel, "Panel0", -275);
    BuildPanel(*w, panel, "Panel1", 275);
    auto& bar = FilledRect(panel, "PowerSlider", {0, -320}, {900, 36}, {0.08f, 0.08f, 0.1f, 1});
    bar.raycastTarget = false;
    auto& fillArea = Centred(RectOf(bar), "FillArea", {0, 0}, {900, 36});
    // Starts with no width, for an empty bar.
    auto& fill = FilledRect(fillArea, "Fill", {0, 0}, {0, 36}, {0.3f, 0.9f, 0.4f, 1});
    fill.raycastTarget = false;
    auto* slider = bar.GetGameObject().AddComponent<ui::Slider>();
    slider->fillRect = engine::Ref<ui::RectTransform>(&RectOf(fill));
    // The bar only shows progress, so the player must not be able to drag it.
    slider->interactable = false;
    // The widget sets the slider's maximum in OnSetup, once the ports have been counted.
    w->powerSlider = engine::Ref<ui::Slider>(slider);
}

}  // namespace

void Register(engine::Engine& e) {
    const char* path = "Prefabs/Tasks/ConnectWiresTaskWidget";
    // A second call on the same engine leaves the registered template in place.
    if (!e.HasTemplate(path)) e.RegisterTemplate(path, BuildConnectWires);
}

}  // namespace WiresTemplates
