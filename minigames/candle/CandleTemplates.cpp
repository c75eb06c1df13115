/*
 * Builds the candle panel as an engine template: matchbox, match and candle are laid out first,
 * then a CandleSlideTaskWidget on the root receives references to them. The match carries the
 * HUDCardSlide and the matchbox is its sliding area, so striking the match is handled as a slide.
 * A click on the candle goes to the widget's OnTriggerButton.
 */
#include "minigames/candle/CandleTemplates.h"

#include "minigames/candle/CandleSlideTaskWidget.h"
#include "platform/engine/Engine.h"
#include "tasks/TaskPanel.h"
#include "ui/Layout.h"

namespace CandleTemplates {

namespace {
// The result is dereferenced unchecked, so the component's object must already have a
// RectTransform.
ui::RectTransform& RectOf(engine::Component& g) { return *g.GetGameObject().GetComponent<ui::RectTransform>(); }
}  // namespace

void Register(engine::Engine& e) {
    if (e.HasTemplate(kCandle)) return;
    e.RegisterTemplate(kCandle, [](engine::GameObject& root) {
        using namespace layout;
        using namespace taskpanel;
        auto& panel = MakeRoot(root);
        auto& label = PanelText(panel, "PanelLabel", {0, 320}, {900, 60}, "minigame_title_light_candle", 40);
        auto& box = FilledRect(panel, "Matchbox", {-180, 140}, {560, 110}, {0.45f, 0.22f, 0.12f, 1});
        FilledRect(RectOf(box), "Striker", {0, 0}, {540, 40}, {0.25f, 0.14f, 0.1f, 1});
        auto& stick = FilledRect(panel, "Match", {-300, -200}, {220, 26}, {0.85f, 0.7f, 0.45f, 1});
        FilledRect(RectOf(stick), "MatchHead", {118, 0}, {30, 34}, {0.7f, 0.1f, 0.08f, 1});
        auto& stickFire = FilledRect(RectOf(stick), "MatchFire", {135, 22}, {36, 54}, {1, 0.6f, 0.1f, 1});
        auto* match = stick.GetGameObject().AddComponent<HUDCardSlide>();
        match->slidingAreaRect = engine::Ref<ui::RectTransform>(&RectOf(box));
        ui::Button& candle = PanelButton(panel, "Candle", {320, -130}, {110, 300}, {0.95f, 0.92f, 0.8f, 1});
        FilledRect(RectOf(candle), "Wick", {0, 160}, {8, 24}, {0.15f, 0.12f, 0.1f, 1});
        // Set 110 left of the wick: a match centred here has its head, 118 right of its own
        // centre, at x = 8, right beside the wick at x = 0.
        auto& target = Centred(RectOf(candle), "CandleFireTarget", {-110, 175}, {10, 10});
        auto& candleFire = FilledRect(RectOf(candle), "CandleFire", {0, 195}, {44, 66}, {1, 0.65f, 0.15f, 1});

        auto* w = root.AddComponent<CandleSlideTaskWidget>();
        w->slideElement = engine::Ref<HUDCardSlide>(match);
        w->panelLabel = engine::Ref<ui::Text>(&label);
        w->minTimeToSlide = 0.3f;
        w->maxTimeToSlide = 1.5f;
        w->stickImage = engine::Ref<ui::Image>(&stick);
        w->stickFire = engine::Ref<engine::GameObject>(&stickFire.GetGameObject());
        w->candleButton = engine::Ref<ui::Button>(&candle);
        w->candleFireTarget = engine::Ref<engine::Transform>(&target);
        w->candleFire = engine::Ref<engine::GameObject>(&candleFire.GetGameObject());
        // The listener holds a Ref and resolves it on each click, so a click does nothing once Get
        // returns null.
        engine::Ref<CandleSlideTaskWidget> widget(w);
        candle.onClick.AddListener([widget] {
            if (auto* c = widget.Get()) c->OnTriggerButton();
        });
    });
}

}  // namespace CandleTemplates
