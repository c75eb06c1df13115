/*
 * Builds the breaker-box panel in code: hints, switches, lever, sparks and power bar, with the
 * controlling widget attached last. Register stores the builder under the template's key, and the
 * builder names the objects as ElectricBoxTaskWidget::OnSetup searches for them. Names, child
 * order and the widget's fields therefore have to stay in step with that class.
 */
#include "minigames/electricbox/ElectricBoxTemplates.h"

#include <memory>
#include <string>

#include "minigames/electricbox/ElectricBoxTaskWidget.h"
#include "platform/engine/Engine.h"
#include "platform/render/Sprite.h"
#include "platform/render/Texture.h"
#include "tasks/TaskPanel.h"
#include "ui/Layout.h"

namespace ElectricBoxTemplates {

namespace {
// Used for hints and switches alike, so each switch has its hint.
constexpr int kSwitches = 4;

// A switch face: the handle up (on) or down (off) on a dark plate.
std::shared_ptr<render::Sprite> SwitchFace(bool on) {
    constexpr int kW = 16, kH = 26;
    auto tex = std::make_shared<render::Texture>(kW, kH, render::Pixel{40, 42, 48, 255});
    const render::Pixel handle = on ? render::Pixel{90, 220, 110, 255} : render::Pixel{200, 200, 205, 255};
    // The handle covers columns 3 to 12 and 13 rows: 1 to 13 when on, 12 to 24 when off, leaving
    // plate on all sides.
    for (int row = 0; row < kH / 2; ++row)
        for (int x = 3; x < kW - 3; ++x) tex->Set(x, on ? row + 1 : row + kH / 2 - 1, handle);
    return render::Sprite::FromTexture(tex, on ? "SwitchOn" : "SwitchOff");
}
}  // namespace

void Register(engine::Engine& e) {
    // A repeated call returns here and keeps the first builder.
    if (e.HasTemplate(kElectricBox)) return;
    e.RegisterTemplate(kElectricBox, [](engine::GameObject& root) {
        using namespace layout;
        using namespace taskpanel;
        auto& panel = MakeRoot(root);
        PanelText(panel, "Title", {0, 320}, {900, 60}, "minigame_title_electric_box", 36);
        // OnSetup looks this name and "SwitchBox" up exactly as spelled here; a rename on one side
        // alone would leave the list empty.
        auto& hints = Centred(panel, "SwitchColorHintContiner", {-180, 170}, {560, 60});
        auto& box = Centred(panel, "SwitchBox", {-180, 40}, {560, 160});
        const auto on = SwitchFace(true), off = SwitchFace(false);
        for (int i = 0; i < kSwitches; ++i) {
            // Gives -210, -70, 70 and 210, a row centred on its parent.
            const float x = -210.0f + 140.0f * static_cast<float>(i);
            FilledRect(hints, "Hint" + std::to_string(i), {x, 0}, {90, 40}, engine::Color::White());
            auto& s = FilledRect(box, "Switch" + std::to_string(i), {x, 0}, {80, 130}, {0.75f, 0.75f, 0.78f, 1});
            auto* sw = s.GetGameObject().AddComponent<HUDElectricBoxSwitch>();
            sw->clickSFX = "Sounds/SFX/SFX_BreakerSwitch";
            sw->onStateImage = on;
            sw->offStateImage = off;
        }
        FilledRect(panel, "LeverBase", {330, 60}, {90, 300}, {0.1f, 0.1f, 0.12f, 1});
        auto& leverImage = FilledRect(panel, "Lever", {330, 60}, {50, 260}, {0.85f, 0.25f, 0.2f, 1});
        auto* lever = leverImage.GetGameObject().AddComponent<HUDElectricBoxLever>();
        auto& vfx = FilledRect(panel, "ElectricBoxVFX", {330, 230}, {160, 40}, {0.6f, 0.85f, 1, 0.8f});
        // Hidden until the widget calls Sparks(true).
        vfx.GetGameObject().SetActive(false);
        FilledRect(panel, "PowerBar", {0, -220}, {800, 40}, {0.08f, 0.09f, 0.12f, 1});
        auto& fill = FilledRect(panel, "PowerFillImage", {0, -220}, {800, 40}, {1.0f, 0.85f, 0.2f, 1});
        fill.type = ui::Image::Type::Filled;
        fill.fillMethod = ui::Image::FillMethod::Horizontal;
        fill.SetFillAmount(0);
        auto* w = root.AddComponent<ElectricBoxTaskWidget>();
        w->lever = engine::Ref<HUDElectricBoxLever>(lever);
        // LeverAngle has to reach -20 degrees or lower; timeRequired keeps its default of 2.
        w->leverRotationTreshold = -20;
        w->switchOnStateColor = {0.25f, 0.85f, 0.3f, 1};
        w->switchOffStateColor = {0.9f, 0.2f, 0.2f, 1};
    });
}

}  // namespace ElectricBoxTemplates
