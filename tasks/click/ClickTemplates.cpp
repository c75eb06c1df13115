/*
 * Builds the click mini-game's panel in code and registers it under two template names, one for
 * the task and one for the repair. Build is shared; the widget class and the title key are what
 * differ. Object names matter: ClickElementsGame looks up "Clickables" and the three status
 * objects by name, and HUDClickableElement looks up "SpawnVFX", so a rename here must be made
 * there too.
 */
#include "tasks/click/ClickTemplates.h"

#include "platform/engine/Engine.h"
#include "tasks/TaskPanel.h"
#include "ui/Layout.h"
#include "tasks/click/ClickElementsTaskWidget.h"
#include "tasks/click/ClickElementsTasSabotagekWidget.h"

namespace ClickTemplates {

namespace {

constexpr engine::Color kBolt{0.62f, 0.64f, 0.7f, 1};
constexpr engine::Color kTight{0.3f, 0.75f, 0.4f, 1};

// Six bolts below "Clickables", a status lamp pair and the counter.
template <class W>
void Build(engine::GameObject& root, const char* title) {
    using namespace layout;
    using namespace taskpanel;
    auto& panel = MakeRoot(root);
    PanelText(panel, "Title", {0, 320}, {900, 60}, title, 40);
    auto& clickables = Centred(panel, "Clickables", {0, -20}, {900, 460});
    for (int i = 0; i < 6; ++i) {
        // Fills three columns and two rows: Bolt1 (i = 0) lands at (-300, 110) and Bolt5 (i = 4)
        // at (0, -110).
        const engine::Vector2 at{-300.0f + 300.0f * static_cast<float>(i % 3),
                                 110.0f - 220.0f * static_cast<float>(i / 3)};
        ui::Image& image = FilledRect(clickables, "Bolt" + std::to_string(i + 1), at, {130, 130}, kBolt);
        // The glow is larger than the bolt and lies over it, so it must not catch the taps.
        FilledRect(image.GetGameObject().GetTransform(), "SpawnVFX", {0, 0}, {150, 150}, {1, 1, 1, 0.15f})
            .raycastTarget = false;
        auto* bolt = image.GetGameObject().AddComponent<HUDClickableElement>();
        bolt->imageRender = engine::Ref<ui::Image>(&image);
        bolt->useOutline = true;
        HUDClickableAnimation turn;
        turn.animationType = HUDClickableAnimationType::Rotate;
        // A tap turns the bolt 45 degrees towards upright, so one that needs 2 taps starts 90
        // degrees off.
        turn.rotationOnAnimation = 45;
        turn.rotateToRandomSide = true;
        HUDClickableAnimation tap;
        tap.animationType = HUDClickableAnimationType::Haptic;
        bolt->animationsOnClick = {turn, tap};
        HUDClickableAnimation tight;
        tight.animationType = HUDClickableAnimationType::ChangeColor;
        tight.initialColor = kBolt;
        tight.colorOnAnimation = kTight;
        bolt->animationsOnComplete = {tight};
    }
    // Both lamps share one spot; SetCompleted shows one of them at a time.
    FilledRect(panel, "StatusIncompleted", {-380, -320}, {40, 40}, {0.85f, 0.2f, 0.2f, 1});
    FilledRect(panel, "StatusCompleted", {-380, -320}, {40, 40}, {0.2f, 0.85f, 0.3f, 1});
    Label(panel, "StatusValue", {-240, -320}, {200, 50}, 36, engine::Color::White(), "");
    auto* w = root.AddComponent<W>();
    w->numberOfClickableRandomBounds = {3, 5};
    w->requiredClicksRandomBounds = {1, 3};
}

}  // namespace

void Register(engine::Engine& e) {
    // A name that is already registered is left as it is, so Register may run again.
    if (!e.HasTemplate(kTask))
        e.RegisterTemplate(kTask, [](engine::GameObject& root) {
            Build<ClickElementsTaskWidget>(root, "minigame_title_tighten_bolts");
        });
    if (!e.HasTemplate(kRepair))
        e.RegisterTemplate(kRepair, [](engine::GameObject& root) {
            Build<ClickElementsTasSabotagekWidget>(root, "minigame_title_fix_panel");
        });
}

}  // namespace ClickTemplates
