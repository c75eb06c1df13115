/*
 * Builds the panels of the wheel and music box mini-games, one function for each, and registers
 * them under their template paths. Each function lays out the visuals, adds the control the player
 * turns and finally adds the task widget with its settings. The widgets later find many of these
 * parts by object name, so the name strings are a contract with the widget code.
 */
#include "minigames/spin/SpinTemplates.h"

#include <memory>

#include "minigames/spin/MusicBoxTaskWidget.h"
#include "minigames/spin/SpinWheelTaskWidget.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/Engine.h"
#include "platform/render/ParticleSystem.h"
#include "platform/ui/Knob.h"
#include "tasks/TaskPanel.h"
#include "ui/Layout.h"

namespace SpinTemplates {

namespace {

using namespace layout;
using namespace taskpanel;

// Gauge, background and fill share this height. The marker is placed by a fraction of the fill's
// height, so it lines up with the fill level only while they agree.
constexpr float kGaugeHeight = 420;

void SpinWheel(engine::GameObject& root) {
    auto& panel = MakeRoot(root);
    PanelText(panel, "Title", {0, 320}, {900, 60}, "minigame_title_spin_wheel", 40);
    auto& wheel = FilledRect(panel, "Wheel", {-170, -10}, {420, 420}, {0.3f, 0.34f, 0.42f, 1});
    // Spoke and grip are children of the wheel, so they turn with it. They ignore the pointer so
    // that a drag started on them reaches the wheel.
    FilledRect(wheel.GetGameObject().GetTransform(), "Spoke", {0, 0}, {400, 30}, {0.75f, 0.75f, 0.8f, 1})
        .raycastTarget = false;
    FilledRect(wheel.GetGameObject().GetTransform(), "Grip", {0, 165}, {50, 50}, {0.95f, 0.8f, 0.3f, 1}).raycastTarget =
        false;
    auto& gauge = Centred(panel, "Gauge", {290, -10}, {110, kGaugeHeight});
    FilledRect(gauge, "SliderBack", {0, 0}, {110, kGaugeHeight}, {0.08f, 0.09f, 0.12f, 1}).raycastTarget = false;
    // SpinWheelTaskWidget looks up "SliderFill" and "Indicator" by name and drives them. A
    // vertical fill from the bottom means that an amount of 0.5 shows the lower 210 of 420 units.
    auto& fill = FilledRect(gauge, "SliderFill", {0, 0}, {110, kGaugeHeight}, {0.3f, 0.6f, 1, 1});
    fill.raycastTarget = false;
    fill.type = ui::Image::Type::Filled;
    fill.fillMethod = ui::Image::FillMethod::Vertical;
    fill.fillOrigin = ui::Image::OriginBottom;
    // The marker's height counts from the gauge's bottom edge.
    auto& marker = FilledRect(gauge, "Indicator", {0, 0}, {150, 10}, {1, 0.85f, 0.2f, 1});
    marker.raycastTarget = false;
    auto* markerRect = marker.GetRectTransform();
    // With both anchors at the bottom centre, a height of 105 puts the marker a quarter of the way
    // up. The widget keeps the horizontal position given here and replaces only the height.
    markerRect->SetAnchors({0.5f, 0}, {0.5f, 0});
    markerRect->SetAnchoredPosition({0, 0});

    auto* circle = wheel.GetGameObject().AddComponent<HUDCircleSlider>();
    circle->rotateMagnitude = 180;
    circle->fillFactor = 0.25f;
    auto* w = root.AddComponent<SpinWheelTaskWidget>();
    w->startColor = {0.3f, 0.6f, 1, 1};
    w->endColor = {1, 0.45f, 0.2f, 1};
    w->valueChangeSound = "SFX_SpinWheel";
    // Must match the number of sound files: the widget appends 1 to 3 to the name, as in
    // SFX_SpinWheel1.
    w->numberOfRandomSounds = 3;
    w->circleSlider = engine::Ref<HUDCircleSlider>(circle);
}

void MusicBox(engine::GameObject& root) {
    auto& panel = MakeRoot(root);
    PanelText(panel, "Title", {0, 320}, {900, 60}, "minigame_title_wind_music_box", 40);
    auto& box = FilledRect(panel, "Box", {-230, -90}, {300, 300}, {0.55f, 0.25f, 0.35f, 1});
    box.raycastTarget = false;
    auto& boxT = box.GetGameObject().GetTransform();
    FilledRect(boxT, "Lid", {0, 160}, {320, 24}, {0.4f, 0.16f, 0.25f, 1}).raycastTarget = false;
    // The clown stands on the box and is switched off below; MusicBoxTaskWidget::CompletedTask
    // shows it.
    auto& clown = FilledRect(boxT, "Clown", {0, 270}, {150, 190}, {0.95f, 0.9f, 0.85f, 1});
    clown.raycastTarget = false;
    FilledRect(clown.GetGameObject().GetTransform(), "Nose", {0, 30}, {36, 36}, {0.9f, 0.1f, 0.1f, 1}).raycastTarget =
        false;
    clown.GetGameObject().SetActive(false);
    auto& notes = Centred(boxT, "MusicalNotesLoop", {0, 200}, {10, 10});
    auto* ps = notes.GetGameObject().AddComponent<render::ParticleSystem>();
    // The notes wait for the widget, which runs them together with the tune.
    ps->playOnAwake = false;
    PanelButton(boxT, "Switch", {0, -60}, {120, 70}, {0.9f, 0.75f, 0.25f, 1}, "minigame_button_switch_on");

    // The crank turns clockwise only and keeps turning past a full turn.
    auto& dial = FilledRect(panel, "Slider", {230, -60}, {300, 300}, {0.25f, 0.22f, 0.3f, 1});
    auto* knob = dial.GetGameObject().AddComponent<ui::Knob>();
    knob->loops = true;
    knob->allowedDirection = ui::Knob::Direction::Clockwise;
    auto& dialT = dial.GetGameObject().GetTransform();
    // The arm is 140 long and centred 70 above the dial's middle, so it reaches from the pivot to
    // the handler at 140. Both are children of the dial and leave the pointer to it.
    FilledRect(dialT, "Arm", {0, 70}, {26, 140}, {0.7f, 0.7f, 0.75f, 1}).raycastTarget = false;
    FilledRect(dialT, "Handler", {0, 140}, {64, 64}, {0.95f, 0.8f, 0.3f, 1}).raycastTarget = false;

    PanelText(panel, "RequiredLabel", {-120, 240}, {260, 40}, "minigame_label_tune", 28);
    // This value label and the two below are created blank, unlike the captions, which get their
    // text key here.
    Label(panel, "RequiredValue", {-120, 200}, {260, 50}, 40, engine::Color::White(), "");
    PanelText(panel, "CurrentLabel", {120, 240}, {260, 40}, "minigame_label_crank", 28);
    Label(panel, "CurrentValue", {120, 200}, {260, 50}, 40, engine::Color::White(), "");
    Label(panel, "StartValue", {230, -260}, {260, 40}, 28, engine::Color::White(), "");

    auto* tune = root.AddComponent<audio::AudioSource>();
    tune->clip = "Sounds/SFX/Minigames/Mansion/SFX_MusicBoxTune";
    // Looping lets the tune go on for as long as the player keeps cranking. Only the clip's name
    // is set here; the widget loads the data when its music routine starts.
    tune->loop = true;
    auto* w = root.AddComponent<MusicBoxTaskWidget>();
    w->minMaxValues = {0, 12};
    w->valuesPerTurn = 0;
    w->valueChangeSound = "SFX_Knob";
    w->musicAudioSource = engine::Ref<audio::AudioSource>(tune);
}

}  // namespace

void Register(engine::Engine& e) {
    // Each path is checked by itself, so repeated calls are harmless and an existing template is
    // kept.
    if (!e.HasTemplate(kSpinWheel)) e.RegisterTemplate(kSpinWheel, SpinWheel);
    if (!e.HasTemplate(kMusicBox)) e.RegisterTemplate(kMusicBox, MusicBox);
}

}  // namespace SpinTemplates
