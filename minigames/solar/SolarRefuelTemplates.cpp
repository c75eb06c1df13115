/*
 * Builds the solar refuel panel in code and registers it as a template. The track holds the sun,
 * two end markers and the movable solar panel, with a fill bar below it. The moving piece gets
 * references to the markers and its own image, and the task widget gets the piece and the bar, so
 * these two are wired directly.
 */
#include "minigames/solar/SolarRefuelTemplates.h"

#include "minigames/pieces/SolarRefuelTaskWidget.h"
#include "platform/engine/Engine.h"
#include "tasks/TaskPanel.h"
#include "ui/Layout.h"

namespace SolarRefuelTemplates {

namespace {
// Shared by the panel's size and the sun's position, so a change of width keeps the two aligned.
constexpr float kPanelWidth = 240;
}

void Register(engine::Engine& e) {
    if (e.HasTemplate(kSolarRefuel)) return;
    e.RegisterTemplate(kSolarRefuel, [](engine::GameObject& root) {
        using namespace layout;
        using namespace taskpanel;
        auto& panel = MakeRoot(root);
        PanelText(panel, "Title", {0, 320}, {900, 60}, "minigame_title_align_solar", 40);
        // The panel's lower-left offset is 0 when its centre sits under the sun.
        auto& track = Centred(panel, "Track", {0, 0}, {1000, 500});
        // Half the panel width, 120, to the right of the track's centre. A panel centred there
        // reaches from 0 to 240, which puts its left edge at 0.
        FilledRect(track, "Sun", {kPanelWidth / 2, 170}, {150, 150}, {1.0f, 0.8f, 0.2f, 1});
        // Both markers share the panel's height of -60, so the line between them is level.
        auto& lo = Centred(track, "MinPosition", {-420, -60}, {10, 10});
        auto& hi = Centred(track, "MaxPosition", {480, -60}, {10, 10});
        auto& solar = FilledRect(track, "SolarPanel", {420, -60}, {kPanelWidth, 130}, {0.2f, 0.35f, 0.8f, 1});
        // A child of the solar panel, so it travels along; it starts hidden.
        auto& sparks = FilledRect(solar.GetGameObject().GetTransform(), "SunParticles", {0, 80}, {200, 30},
                                  {1.0f, 0.95f, 0.5f, 0.8f});
        sparks.GetGameObject().SetActive(false);
        FilledRect(panel, "FillBack", {0, -300}, {700, 40}, {0.08f, 0.09f, 0.12f, 1});
        auto& fill = FilledRect(panel, "Fill", {0, -300}, {700, 40}, {0.3f, 0.85f, 0.4f, 1});
        fill.type = ui::Image::Type::Filled;
        fill.fillMethod = ui::Image::FillMethod::Horizontal;
        fill.fillOrigin = ui::Image::OriginLeft;
        // The bar starts empty and grows from the left as the amount rises towards 1.
        fill.SetFillAmount(0);

        auto* piece = solar.GetGameObject().AddComponent<HUDSolarPanel>();
        piece->minPosition = engine::Ref<engine::Transform>(&lo.GetGameObject().GetTransform());
        piece->maxPosition = engine::Ref<engine::Transform>(&hi.GetGameObject().GetTransform());
        piece->images = {engine::Ref<ui::Image>(&solar)};
        piece->notfillingColor = {1.0f, 0.9f, 0.3f, 1};
        piece->fillingColor = engine::Color::White();
        piece->returnSpeed = 40;  // screen pixels per second
        auto* w = root.AddComponent<SolarRefuelTaskWidget>();
        w->solarPanel = engine::Ref<HUDSolarPanel>(piece);
        w->fill = engine::Ref<ui::Image>(&fill);
    });
}

}  // namespace SolarRefuelTemplates
