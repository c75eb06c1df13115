/*
 * Registers a builder that makes the slide panel in code and wires its pieces together: the card
 * knows its track, the widget knows its card, and the button asks both before it finishes the
 * task.
 */
#include "tasks/slide/SlideTemplates.h"

#include "platform/engine/Engine.h"
#include "tasks/TaskPanel.h"
#include "ui/Layout.h"
#include "tasks/slide/SlideTaskWidget.h"

namespace SlideTemplates {

void Register(engine::Engine& e) {
    if (e.HasTemplate(kSlide)) return;
    e.RegisterTemplate(kSlide, [](engine::GameObject& root) {
        using namespace layout;
        using namespace taskpanel;
        auto& panel = MakeRoot(root);
        auto& label = PanelText(panel, "PanelLabel", {0, 320}, {900, 60}, "minigame_title_swipe_card", 40);
        auto& track = FilledRect(panel, "SlideArea", {0, 120}, {700, 140}, {0.1f, 0.12f, 0.16f, 1});
        FilledRect(panel, "Reader", {0, 220}, {760, 40}, {0.35f, 0.38f, 0.45f, 1});
        auto& cardImage = FilledRect(panel, "Card", {-250, -200}, {160, 100}, {0.95f, 0.85f, 0.35f, 1});
        auto* card = cardImage.GetGameObject().AddComponent<HUDCardSlide>();
        card->slidingAreaRect = engine::Ref<ui::RectTransform>(track.GetGameObject().GetComponent<ui::RectTransform>());
        ui::Button& button =
            PanelButton(panel, "Button", {300, -200}, {220, 90}, {0.25f, 0.6f, 0.35f, 1}, "minigame_button_done");
        auto* w = root.AddComponent<SlideTaskWidget>();
        w->slideElement = engine::Ref<HUDCardSlide>(card);
        w->panelLabel = engine::Ref<ui::Text>(&label);
        // Narrower than the class defaults of 0.1 to 2 s: a swipe of 0.2 s fails here.
        w->minTimeToSlide = 0.3f;
        w->maxTimeToSlide = 1.5f;
        engine::Ref<SlideTaskWidget> widget(w);
        engine::Ref<HUDCardSlide> swiped(card);
        // The final step, once the card rests at the end of the track after a good swipe.
        button.onClick.AddListener([widget, swiped] {
            auto* s = widget.Get();
            auto* c = swiped.Get();
            // A good swipe clears canDrag and OnTriggerButton sets wasComplete, so a click before
            // the swipe has passed does nothing, and a second click does not complete the task
            // again.
            if (s && c && !c->canDrag && c->FillAmount() >= 1 && !s->wasComplete) s->OnTriggerButton();
        });
    });
}

}  // namespace SlideTemplates
