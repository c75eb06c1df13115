/*
 * Builds the panel for the knob-matching game: a row of dials, each with a knob, a target mark and
 * a marker, and an apply button. Register stores a builder under the task's path, and the builder
 * wires the parts into a MatchCircularSlidersTask. The task later rotates the marks to random
 * angles and waits for its sliders to report a match.
 */
#include "minigames/circularsliders/CircularSlidersTemplates.h"

#include <string>

#include "minigames/circularsliders/MatchCircularSlidersTask.h"
#include "platform/engine/Engine.h"
#include "platform/ui/Knob.h"
#include "tasks/TaskPanel.h"
#include "ui/Layout.h"

namespace CircularSlidersTemplates {

namespace {
constexpr int kKnobs = 3;
// Each ring is kDial + 60 = 320 wide, so this spacing leaves 10 units between neighbours.
constexpr float kSpacing = 330;
constexpr float kDial = 260;
}  // namespace

void Register(engine::Engine& e) {
    const std::string path = std::string("Prefabs/Tasks/") + kName;
    if (e.HasTemplate(path)) return;
    e.RegisterTemplate(path, [](engine::GameObject& root) {
        using namespace layout;
        using namespace taskpanel;
        auto& panel = MakeRoot(root);
        PanelText(panel, "Title", {0, 310}, {900, 60}, "minigame_title_turn_knobs", 40);
        std::vector<CircularSliderMarkPair> pairs;
        for (int i = 0; i < kKnobs; ++i) {
            // Gives -330, 0 and 330; subtracting 1 centres the row only for three knobs.
            const float x = kSpacing * static_cast<float>(i - 1);
            auto& dial = Centred(panel, "Dial" + std::to_string(i + 1), {x, 30}, {kDial, kDial});
            // The outer ring carries the mark the knob must point at.
            FilledRect(dial, "Ring", {0, 0}, {kDial + 60, kDial + 60}, {0.1f, 0.12f, 0.16f, 1}).raycastTarget = false;
            // The mark sits at the dial's centre and its lamp is offset from it, so rotating the
            // mark carries the lamp round the ring. The lamp's centre is at radius 130 + 15 = 145,
            // between the dial's edge at 130 and the ring's at 160.
            auto& mark = Centred(dial, "TargetMark", {0, 0}, {10, 10});
            FilledRect(mark, "MarkLamp", {0, kDial / 2 + 15}, {24, 24}, {1, 0.8f, 0.2f, 1}).raycastTarget = false;
            FilledRect(dial, "SliderLightMask", {0, 0}, {kDial, kDial}, {0.3f, 0.8f, 1, 0.6f}).raycastTarget = false;
            // The only image of the dial that is not taken out of raycasts here, so the
            // decorations around and on top of it do not block the knob.
            auto& knobImage = FilledRect(dial, "Slider", {0, 0}, {kDial - 40, kDial - 40}, {0.22f, 0.26f, 0.34f, 1});
            knobImage.GetGameObject().AddComponent<ui::Knob>();
            FilledRect(knobImage.GetGameObject().GetTransform(), "Pointer", {0, 80}, {16, 60}, {0.95f, 0.95f, 0.95f, 1})
                .raycastTarget = false;
            auto& marker = Centred(dial, "Marker", {0, 0}, {10, 10});
            FilledRect(marker, "Notch", {0, kDial / 2 - 10}, {12, 20}, {1, 0.8f, 0.2f, 1}).raycastTarget = false;
            auto* slider = dial.GetGameObject().AddComponent<HUDCircularSlider>();
            slider->valueChangeSound = "Sounds/SFX/SFX_Knob";
            slider->targetObjectTransform = engine::Ref<engine::Transform>(&marker);
            CircularSliderMarkPair pair;
            pair.slider = engine::Ref<HUDCircularSlider>(slider);
            pair.targetMarks.emplace_back(&mark);
            pairs.push_back(std::move(pair));
        }
        ui::Button& apply =
            PanelButton(panel, "ApplyButton", {0, -290}, {260, 90}, {0.25f, 0.6f, 0.35f, 1}, "minigame_button_apply");
        auto* w = root.AddComponent<MatchCircularSlidersTask>();
        w->minAngle = 60;
        w->maxAngle = 300;
        // The task starts knobs at 360 - 360 = 0, which lies outside the 60 to 300 range of
        // targets, so no target is drawn at the starting angle.
        w->initialKnobAngle = 360;
        w->sliderMarkPairs = std::move(pairs);
        w->applyButton = engine::Ref<ui::Button>(&apply);
    });
}

}  // namespace CircularSlidersTemplates
