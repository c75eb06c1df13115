/*
 * Builds the object trees of the two hold games in code and registers them with the engine by
 * template name. Each builder lays out the panel and its title, then lets HoldLayout::Build add
 * the bar, the button and the widget. The repeated game first creates its rocket, clamps and
 * counters, because their references are handed to the widget that Build returns.
 */
#include "tasks/hold/HoldTemplates.h"

#include "core/assets/AssetManager.h"
#include "platform/engine/Engine.h"
#include "tasks/TaskPanel.h"
#include "ui/Layout.h"
#include "tasks/hold/HoldButtonXTimesTaskWidget.h"
#include "tasks/hold/HoldLayout.h"

namespace HoldTemplates {

namespace {

using namespace layout;
using namespace taskpanel;

void BuildXTimes(engine::GameObject& root) {
    auto& panel = MakeRoot(root);
    PanelText(panel, "Title", {0, 320}, {900, 60}, "minigame_title_fuel_rocket", 40);
    auto& holder = Centred(panel, "RocketHolder", {300, 60}, {160, 320});  // the rocket rests at (0, 0) in it
    auto& rocketRect = Centred(holder, "Rocket", {0, 0}, {160, 320});
    // The group sits on the parent of both body and flame, so the widget's single fade covers the
    // whole rocket.
    auto* rocket = rocketRect.GetGameObject().AddComponent<ui::CanvasGroup>();
    FilledRect(rocketRect, "Body", {0, 0}, {120, 300}, {0.85f, 0.85f, 0.9f, 1});
    auto& fire = FilledRect(rocketRect, "Fire", {0, -150}, {70, 0}, {1, 0.55f, 0.1f, 1});
    auto& fireRect = *fire.GetGameObject().GetComponent<ui::RectTransform>();
    // The flame hangs from the bottom of the 300 high body, at -150. With the pivot on its top
    // edge it grows downwards from height 0 when the widget changes its height.
    fireRect.SetPivot({0.5f, 1});
    std::vector<engine::Ref<HUDRocketConnection>> connections;
    // Slots run from top to bottom at y 140, 50 and -40. Their order in the list is the order in
    // which the rounds close them.
    for (int i = 0; i < 3; ++i) {
        auto& slot = Centred(panel, "Connection" + std::to_string(i + 1), {150, 140.0f - 90.0f * static_cast<float>(i)},
                             {80, 30});
        auto& clamp = FilledRect(slot, "Clamp", {0, 0}, {80, 30}, {0.5f, 0.55f, 0.6f, 1});
        auto* connection = slot.GetGameObject().AddComponent<HUDRocketConnection>();
        connection->connectionExtent =
            engine::Ref<ui::RectTransform>(clamp.GetGameObject().GetComponent<ui::RectTransform>());
        connection->closedPosition = {60, 0};
        connections.emplace_back(connection);
    }
    auto& overall = FilledRect(panel, "TimesFilled", {-250, 200}, {400, 24}, engine::Color::White());
    overall.type = ui::Image::Type::Filled;
    overall.fillMethod = ui::Image::FillMethod::Horizontal;
    auto& icon = FilledRect(panel, "PowerIcon", {-490, 200}, {50, 50}, engine::Color::White());
    if (AssetManager* assets = AssetManager::Instance())
        icon.sprite = assets->GetAsset<render::Sprite>("Textures/Tasks/PowerBolt");
    // Left empty because the widget writes the remaining count when it opens.
    auto& remaining = *Label(panel, "TimesRemaining", {-250, 140}, {200, 60}, 40, engine::Color::White(), "");
    auto* w = HoldLayout::Build<HoldButtonXTimesTaskWidget>(root, panel, {-250, -40}, {-250, -220});
    // Matches the three clamps above and the three colours below; with more rounds than entries,
    // the later ones would close no clamp and keep the last colour.
    w->timesToFill = 3;
    w->requieredTime = 1.5f;
    w->timesFilledImage = engine::Ref<ui::Image>(&overall);
    w->powerIconImage = engine::Ref<ui::Image>(&icon);
    w->rocketImage = engine::Ref<ui::CanvasGroup>(rocket);
    w->timesRemaningText = engine::Ref<ui::Text>(&remaining);
    w->connections = connections;
    w->fillColorPerLevel = {{0.95f, 0.75f, 0.2f, 1}, {0.95f, 0.5f, 0.15f, 1}, {0.9f, 0.25f, 0.2f, 1}};
    w->fireVFX = engine::Ref<ui::RectTransform>(&fireRect);
}

}  // namespace

void Register(engine::Engine& e) {
    // The name check lets Register be called again without registering a template twice.
    if (!e.HasTemplate(kHold))
        e.RegisterTemplate(kHold, [](engine::GameObject& root) {
            auto& panel = MakeRoot(root);
            PanelText(panel, "Title", {0, 320}, {900, 60}, "minigame_title_hold_button", 40);
            // The width and label repeat the defaults only to reach the last argument, which
            // selects the masked capsule bar.
            auto* w = HoldLayout::Build<HoldButtonTaskWidget>(root, panel, {0, 150}, {0, -120}, 600,
                                                              "minigame_button_hold", true);
            w->requieredTime = 2;
        });
    if (!e.HasTemplate(kHoldXTimes)) e.RegisterTemplate(kHoldXTimes, BuildXTimes);
}

}  // namespace HoldTemplates
