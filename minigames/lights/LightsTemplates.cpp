/*
 * Builds the light switch scene in code, including the two plate sprites, which are drawn pixel by
 * pixel. Each switch is created with its own pair of labels and appended to the widget's list,
 * whose order decides which entry of the start pattern it gets.
 */
#include "minigames/lights/LightsTemplates.h"

#include <memory>
#include <string>

#include "minigames/lights/TurnLightsTaskWidget.h"
#include "platform/engine/Engine.h"
#include "platform/render/Sprite.h"
#include "platform/render/Texture.h"
#include "tasks/TaskPanel.h"
#include "ui/Layout.h"

namespace LightsTemplates {

namespace {
// Equals the number of entries in the widget's default switchesStatus. If only this count grows,
// the added switches start off.
constexpr int kSwitchCount = 4;

// A wall plate with its toggle up (on) or down (off).
std::shared_ptr<render::Sprite> PlateSprite(bool on) {
    // The slot covers columns 5 to 8 and rows 5 to 16 of the 14 x 22 plate.
    constexpr int kW = 14, kH = 22;
    auto tex = std::make_shared<render::Texture>(kW, kH, render::Pixel{225, 215, 190, 255});
    const render::Pixel slot{90, 80, 70, 255};
    const render::Pixel toggle = on ? render::Pixel{255, 225, 120, 255} : render::Pixel{120, 110, 100, 255};
    for (int row = 5; row < kH - 5; ++row)
        for (int x = 5; x < kW - 5; ++x) tex->Set(x, row, slot);
    // Drawn after the slot so that it lies on top. The toggle fills columns 4 to 9, in rows 4 to 8
    // when on and 13 to 17 when off, which leaves four rows of plate free at either end.
    for (int row = 0; row < 5; ++row)
        for (int x = 4; x < kW - 4; ++x) tex->Set(x, on ? row + 4 : row + kH - 9, toggle);
    return render::Sprite::FromTexture(tex, on ? "LightSwitchOn" : "LightSwitchOff");
}
}  // namespace

void Register(engine::Engine& e) {
    if (e.HasTemplate(kTurnLights)) return;
    e.RegisterTemplate(kTurnLights, [](engine::GameObject& root) {
        using namespace layout;
        using namespace taskpanel;
        auto& panel = MakeRoot(root, kPanelSize, {0.2f, 0.14f, 0.12f, 1});
        PanelText(panel, "Title", {0, 320}, {900, 60}, "minigame_title_turn_on_lights", 38);
        auto& row = Centred(panel, "Switches", {0, -20}, {1000, 400});
        // Both sprites are made once per widget and shared by its switches.
        const auto on = PlateSprite(true), off = PlateSprite(false);
        auto* w = root.AddComponent<TurnLightsTaskWidget>();
        for (int i = 0; i < kSwitchCount; ++i) {
            // Gives x = -360, -120, 120 and 360, which is symmetric about the centre of the row.
            const float x = -360.0f + 240.0f * static_cast<float>(i);
            auto& bulb = Centred(row, "Bulb" + std::to_string(i), {x, 140}, {80, 80});
            // The two labels occupy the same spot, and the switch gets a ref to each as its on and
            // off text.
            auto& onText = PanelText(bulb, "OnText", {0, 0}, {120, 60}, "minigame_switch_on", 34, {1, 0.85f, 0.3f, 1});
            auto& offText =
                PanelText(bulb, "OffText", {0, 0}, {120, 60}, "minigame_switch_off", 34, {0.55f, 0.55f, 0.6f, 1});
            auto& plate =
                FilledRect(row, "LightSwitch" + std::to_string(i), {x, -60}, {140, 220}, engine::Color::White());
            auto* s = plate.GetGameObject().AddComponent<HUDLightSwitch>();
            s->onImage = on;
            s->offImage = off;
            s->onText = engine::Ref<engine::GameObject>(&onText.GetGameObject());
            s->offText = engine::Ref<engine::GameObject>(&offText.GetGameObject());
            s->highlightColor = {1, 0.85f, 0.35f, 1};
            s->secondarySFX = "";
            w->switches.emplace_back(s);
        }
    });
}

}  // namespace LightsTemplates
