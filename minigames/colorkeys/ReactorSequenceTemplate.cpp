/*
 * Builds the reactor panel: key rows over a tray, a reactor with three hidden glows, and two
 * cables with their sockets. The parts are then handed to the widget through its fields, and
 * several of them are found there by index, so the order in which they are made matters.
 */
#include <string>

#include "minigames/colorkeys/ColorKeysTemplates.h"
#include "minigames/colorkeys/ReactorSequenceTaskWidget.h"
#include "tasks/TaskPanel.h"
#include "ui/Layout.h"

namespace ColorKeysTemplates {

namespace {
using namespace layout;
using namespace taskpanel;
using engine::Color;
}  // namespace

void BuildReactorSequence(engine::GameObject& root) {
    auto& panel = MakeRoot(root);
    PanelText(panel, "Title", {0, 330}, {900, 60}, "minigame_title_start_reactor", 40);
    // Placed at the same {0, -200} as the key row, since OpenKeysTray moves row and tray to one
    // shared anchored position.
    auto& tray = FilledRect(panel, "KeysTray", {0, -200}, {800, 200}, {0.3f, 0.32f, 0.36f, 1});
    tray.raycastTarget = false;
    auto* w = root.AddComponent<ReactorSequenceTaskWidget>();
    BuildKeyRows(*w, panel, panel, {0, 40}, {0, -200}, 4);
    w->keyColorsIds = DefaultPairs();
    w->keysTray = engine::Ref<ui::RectTransform>(tray.GetGameObject().GetComponent<ui::RectTransform>());

    auto& reactor = FilledRect(panel, "Reactor", {0, 215}, {150, 150}, {0.2f, 0.25f, 0.3f, 1});
    reactor.raycastTarget = false;
    auto& reactorRect = *reactor.GetGameObject().GetComponent<ui::RectTransform>();
    auto& glow = Centred(reactorRect, "Glow", {0, 0}, {150, 150});
    for (int i = 0; i < 3; ++i) {
        // Opacity grows with the level: 0.35, 0.65, then 0.95, with green following at 0.9 of it.
        const float a = 0.35f + 0.3f * static_cast<float>(i);
        auto& g = FilledRect(glow, "Glow" + std::to_string(i), {0, 0}, {110, 110}, {0.3f, 0.9f * a, 1, a});
        g.raycastTarget = false;
        // All glows start hidden; CheckVictoryCondition shows the child whose index equals
        // powerLevel, so nothing else should be put under this parent ahead of them.
        g.GetGameObject().SetActive(false);
    }
    w->vfxParent = engine::Ref<engine::GameObject>(&glow.GetGameObject());

    auto& cablesArea = Centred(panel, "Cables", {0, -60}, {1100, 560});
    // Two cables match the widget's default extraSteps of 2; change both together.
    for (int i = 0; i < 2; ++i) {
        const float x = i == 0 ? -470.0f : 470.0f;
        auto& socket =
            FilledRect(cablesArea, "Socket" + std::to_string(i), {x, 100}, {70, 70}, {0.08f, 0.08f, 0.1f, 1});
        socket.raycastTarget = false;
        auto& cableImage = FilledRect(cablesArea, "Cable" + std::to_string(i), {x, 100}, {50, 50}, {1, 0.55f, 0.1f, 1});
        auto* cable = cableImage.GetGameObject().AddComponent<HUDColorCable>();
        cable->cableImage = engine::Ref<ui::Image>(&cableImage);
        // Each cable gets its own material, so a property set on one does not show on the other.
        auto glowing = std::make_shared<render::Material>();
        glowing->SetName("Materials/UISpriteOutline");
        cableImage.SetMaterial(glowing);
        w->cables.emplace_back(cable);
    }
    w->cableConectionsSFX = "Sounds/SFX/Minigames/Spaceship/SFX_ReactorCable{0}";
    // The order is the power level: the numbered crackle for 0, then one hum each for 1 and 2.
    w->powerSFXs = {"Sounds/SFX/Minigames/Spaceship/SFX_ReactorCrackle{0}",
                    "Sounds/SFX/Minigames/Spaceship/SFX_ReactorHum1", "Sounds/SFX/Minigames/Spaceship/SFX_ReactorHum2"};
    w->onCompleteSFX = "Sounds/SFX/Minigames/Spaceship/SFX_ReactorOn";
}

}  // namespace ColorKeysTemplates
