/*
 * Builds the reconnect-circuit widget and the pieces its game code takes from the pool. Register
 * hands the engine one builder for the widget and small ones for pins, connectors and the
 * transparent centre marker, under the paths that HUDSlidableCircuit formats. Pins and connectors
 * share one width function, so a pin matches the connector of its size. The game code measures
 * these widths when it lays out its rows.
 */
#include "minigames/circuit/CircuitTemplates.h"

#include <string>

#include "minigames/circuit/ReconnectCircuitTaskWidget.h"
#include "tasks/TaskPanel.h"
#include "ui/Layout.h"
#include "tasks/pieces/UIOutline.h"

namespace CircuitTemplates {

namespace {

using namespace layout;
using namespace taskpanel;
using engine::Color;

// Width of a pin or connector of each size (a pin and a connector of one size match).
float WidthOf(int size) { return 30.0f + 30.0f * static_cast<float>(size); }

// A piece anchored at its row's right-hand middle, so that rows grow leftwards.
void Piece(engine::GameObject& root, float width, float height, Color color) {
    auto* rt = root.GetComponent<ui::RectTransform>();
    if (!rt) rt = root.AddComponent<ui::RectTransform>();
    // PlaceFromAnchor writes negative x offsets, which only grow leftwards from this right-edge
    // anchor.
    rt->SetAnchors({1, 0.5f}, {1, 0.5f});
    rt->SetSizeDelta({width, height});
    auto* image = root.AddComponent<ui::Image>();
    image->SetColor(color);
    image->raycastTarget = false;
}

void BuildCircuit(engine::GameObject& root) {
    auto& panel = MakeRoot(root);
    PanelText(panel, "Title", {0, 330}, {900, 60}, "task_reconnect_circuit", 40);
    auto* w = root.AddComponent<ReconnectCircuitTaskWidget>();
    auto& strip = FilledRect(panel, "Connections", {0, -170}, {800, 60}, {0.15f, 0.16f, 0.2f, 1});
    strip.raycastTarget = false;
    // The holder's right edge lies at 270 + 250 = 520 and the strip's at 400, so the pins start at
    // least 120 units to the right of their connectors and the board has to be dragged left.
    auto& holder = Centred(panel, "CircuitHolder", {270, -20}, {500, 180});
    auto& board = FilledRect(holder, "Circuit", {0, 0}, {500, 180}, {0.12f, 0.45f, 0.25f, 1});
    auto& boardRect = *board.GetGameObject().GetComponent<ui::RectTransform>();
    auto& pins = Centred(boardRect, "PinArea", {0, -110}, {500, 40});
    auto& hint = PanelText(boardRect, "ArrowHint", {0, 0}, {400, 60}, "minigame_circuit_slide_hint", 34);
    hint.raycastTarget = false;
    auto* circuit = board.GetGameObject().AddComponent<HUDSlidableCircuit>();
    circuit->pinArea = engine::Ref<ui::RectTransform>(&pins);
    circuit->arrowHint = engine::Ref<engine::GameObject>(&hint.GetGameObject());
    auto& vfx = FilledRect(panel, "ConnectVFX", {0, -170}, {840, 100}, {1, 0.9f, 0.3f, 0.35f});
    vfx.raycastTarget = false;
    w->circuit = engine::Ref<HUDSlidableCircuit>(circuit);
    w->connctionsArea = engine::Ref<ui::RectTransform>(strip.GetGameObject().GetComponent<ui::RectTransform>());
    w->onConnectVFX = engine::Ref<engine::GameObject>(&vfx.GetGameObject());
    // OnSetup gives the widget its own copy of this material.
    w->outlineMaterial = std::make_shared<render::Material>();
    w->outlineMaterial->SetName(UIOutline::kMaterial);
    UIOutline::SetBorder(*w->outlineMaterial, true, 2.25f, {1, 0.9f, 0.2f, 1});
}

}  // namespace

void Register(engine::Engine& e) {
    const char* path = "Prefabs/Tasks/ReconnectCircuitTaskWidget";
    if (e.HasTemplate(path)) return;
    e.RegisterTemplate(path, BuildCircuit);
    // The sizes drawn when rows are laid out must stay within 1 to 3, or the pool is asked for a
    // path with no template.
    for (int size = 1; size <= 3; ++size) {
        const float width = WidthOf(size);
        // The builder runs after this loop has moved on, so width is captured by value.
        e.RegisterTemplate(HUDSlidableCircuit::PathOf(HUDSlidableCircuit::kPin, size), [width](engine::GameObject& g) {
            Piece(g, width, 40, {0.85f, 0.75f, 0.3f, 1});
        });
        e.RegisterTemplate(HUDSlidableCircuit::PathOf(HUDSlidableCircuit::kConnector, size),
                           [width](engine::GameObject& g) {
                               Piece(g, width, 50, {0.45f, 0.47f, 0.52f, 1});
                           });
    }
    e.RegisterTemplate(HUDSlidableCircuit::kCenter, [](engine::GameObject& g) { Piece(g, 4, 4, {0, 0, 0, 0}); });
}

}  // namespace CircuitTemplates
