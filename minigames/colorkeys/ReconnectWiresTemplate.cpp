/*
 * Builds the wire repair panel with four plugs and four sockets. BuildKeyRows makes the rows and
 * calls the two functions passed to it to add the plug or socket component to an object. Both draw
 * their shapes from kShapes, so a plug and a socket with the same id show the same outline. The
 * widget receives only the row parents and the colour pairs, and gathers the components itself at
 * setup.
 */
#include <array>
#include <string>

#include "minigames/colorkeys/ColorKeysTemplates.h"
#include "minigames/colorkeys/ReconnectWiresTaskWidget.h"
#include "tasks/TaskPanel.h"
#include "ui/Layout.h"

namespace ColorKeysTemplates {

namespace {
using namespace layout;
using namespace taskpanel;
using engine::Color;
using engine::Vector2;

// One head or socket shape per id.
constexpr std::array<Vector2, 4> kShapes{Vector2{90, 40}, Vector2{50, 90}, Vector2{70, 70}, Vector2{100, 24}};

// Adds every shape to the owner at the same point and returns them in kShapes order, so that the
// index equals the id. All are left active here; ShowPreset later keeps one. With four shapes, ids
// 0 to 3 have an outline, and id 2 gives the 70 by 70 square.
std::vector<engine::Ref<engine::GameObject>> AddShapes(engine::GameObject& owner, const std::string& prefix, float y,
                                                       Color color) {
    std::vector<engine::Ref<engine::GameObject>> out;
    auto& rect = *owner.GetComponent<ui::RectTransform>();
    for (size_t i = 0; i < kShapes.size(); ++i) {
        auto& shape = FilledRect(rect, prefix + std::to_string(i), {0, y}, kShapes[i], color);
        // Shapes are decoration and must not take the pointer from the object they sit on.
        shape.raycastTarget = false;
        out.emplace_back(&shape.GetGameObject());
    }
    return out;
}
}  // namespace

void BuildReconnectWires(engine::GameObject& root) {
    auto& panel = MakeRoot(root);
    PanelText(panel, "Title", {0, 330}, {900, 60}, "minigame_title_reconnect_wires", 40);
    auto* w = root.AddComponent<ReconnectWiresTaskWidget>();
    KeyRows rows = BuildKeyRows(
        panel, panel, {0, 140}, {0, -180}, 4,
        [](engine::GameObject& g) -> HUDColorKeysKey* {
            auto* plug = g.AddComponent<HUDDepartureReconnectSocket>();
            plug->headPresets = AddShapes(g, "Head", 70, {0.85f, 0.85f, 0.9f, 1});
            plug->electricConnectionSounds = {"Sounds/SFX/SFX_ElectricSpark1", "Sounds/SFX/SFX_ElectricSpark2",
                                              "Sounds/SFX/SFX_ElectricSpark3", "Sounds/SFX/SFX_ElectricSpark4"};
            return plug;
        },
        [](engine::GameObject& g) -> HUDColorKeysSlot* {
            auto* socket = g.AddComponent<HUDDestinationReconnectSocket>();
            socket->slotsPresets = AddShapes(g, "Shape", -40, {0.02f, 0.02f, 0.03f, 1});
            // The sparks are built active and hidden by ResetSlot, then shown again by
            // UnlockGroove.
            auto& sparks =
                FilledRect(*g.GetComponent<ui::RectTransform>(), "Sparks", {0, 0}, {170, 170}, {1, 0.9f, 0.3f, 0.35f});
            sparks.raycastTarget = false;
            socket->vFXOnConnected = engine::Ref<engine::GameObject>(&sparks.GetGameObject());
            return socket;
        },
        true);
    // OnSetup searches below these two parents, so leaving either unset would leave its row out of
    // the game.
    w->keySlotsParent = engine::Ref<ui::RectTransform>(rows.slots);
    w->keysParent = engine::Ref<ui::RectTransform>(rows.keys);
    w->keyColorsIds = DefaultPairs();
    PopInContent(*w, panel);
}

}  // namespace ColorKeysTemplates
