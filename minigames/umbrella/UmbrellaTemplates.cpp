/*
 * Registers the vampire umbrella template: a rail with the sun, the vampire and a sliding
 * umbrella, and a progress bar below. The geometry is chosen so that the umbrella's left offset
 * alone tells the widget how far it is from covering the vampire.
 */
#include "minigames/umbrella/UmbrellaTemplates.h"

#include "minigames/umbrella/DraculaUmbrellaTaskWidget.h"
#include "platform/engine/Engine.h"
#include "tasks/TaskPanel.h"
#include "ui/Layout.h"

namespace UmbrellaTemplates {

namespace {
// Also fixes the vampire's x at half this width, 120. An umbrella centred there has its left edge
// at 120 - 120 = 0, so both must change together.
constexpr float kUmbrellaWidth = 240;
}

void Register(engine::Engine& e) {
    if (e.HasTemplate(kUmbrella)) return;
    e.RegisterTemplate(kUmbrella, [](engine::GameObject& root) {
        using namespace layout;
        using namespace taskpanel;
        auto& panel = MakeRoot(root);
        PanelText(panel, "Title", {0, 320}, {900, 60}, "minigame_title_shade_vampire", 40);
        // The umbrella's lower-left offset is 0 when it sits right over the vampire.
        auto& rail = Centred(panel, "Rail", {0, 0}, {1000, 500});
        FilledRect(rail, "Sun", {-380, 190}, {130, 130}, {1.0f, 0.8f, 0.2f, 1});
        auto& vampire = FilledRect(rail, "Dracula", {kUmbrellaWidth / 2, -90}, {110, 200}, {0.35f, 0.1f, 0.2f, 1});
        auto& burn =
            FilledRect(vampire.GetGameObject().GetTransform(), "BurnVFX", {0, 110}, {120, 30}, {1, 0.4f, 0.1f, 0.9f});
        burn.GetGameObject().SetActive(false);
        // The two end markers bound the umbrella's centre. Its left edge can run from -420 - 120 =
        // -540 to 480 - 120 = 360, with the vampire's 0 in between.
        auto& lo = Centred(rail, "MinPosition", {-420, 110}, {10, 10});
        auto& hi = Centred(rail, "MaxPosition", {480, 110}, {10, 10});
        // Starts near the right end: the left edge is at 420 - 120 = 300, well to the right of the
        // vampire.
        auto& shade = FilledRect(rail, "Umbrella", {420, 110}, {kUmbrellaWidth, 90}, {0.12f, 0.12f, 0.14f, 1});
        FilledRect(panel, "FillBack", {0, -300}, {700, 40}, {0.08f, 0.09f, 0.12f, 1});
        auto& fill = FilledRect(panel, "Fill", {0, -300}, {700, 40}, {0.3f, 0.85f, 0.4f, 1});
        // The fill amount has an effect only on a Filled image. The bar grows from the left over
        // FillBack, which has the same rectangle and shows as the empty part.
        fill.type = ui::Image::Type::Filled;
        fill.fillMethod = ui::Image::FillMethod::Horizontal;
        fill.fillOrigin = ui::Image::OriginLeft;
        fill.SetFillAmount(0);

        auto* umbrella = shade.GetGameObject().AddComponent<HUDDraculaUmbrella>();
        umbrella->minPosition = engine::Ref<engine::Transform>(&lo.GetGameObject().GetTransform());
        umbrella->maxPosition = engine::Ref<engine::Transform>(&hi.GetGameObject().GetTransform());
        umbrella->images = {engine::Ref<ui::Image>(&shade)};
        // Both state colours are white, so switching between them leaves the umbrella's look
        // unchanged.
        umbrella->notfillingColor = engine::Color::White();
        umbrella->fillingColor = engine::Color::White();
        umbrella->returnSpeed = 40;
        auto* d = vampire.GetGameObject().AddComponent<HUDDracula>();
        d->image = engine::Ref<ui::Image>(&vampire);
        d->burnVFX = engine::Ref<engine::GameObject>(&burn.GetGameObject());
        auto* w = root.AddComponent<DraculaUmbrellaTaskWidget>();
        // The umbrella goes into the base widget's solar panel slot, from which
        // DraculaUmbrellaTaskWidget reads its offset.
        w->solarPanel = engine::Ref<HUDSolarPanel>(umbrella);
        w->fill = engine::Ref<ui::Image>(&fill);
        w->dracula = engine::Ref<HUDDracula>(d);
    });
}

}  // namespace UmbrellaTemplates
