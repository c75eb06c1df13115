/*
 * Registers a template whose builder makes the sample panel from code: a text line, a rack with
 * five tubes, a test button and a plant picture. Each tube is a button that also carries a
 * HUDMedSample, with a liquid and a smoke rectangle as its children. The tubes are collected in
 * two lists while they are built, then handed to the widget, which is attached last because it
 * refers to everything made before it.
 */
#include "minigames/medsample/MedSampleTemplates.h"

#include <string>

#include "minigames/medsample/MedSampleTaskWidget.h"
#include "platform/engine/Engine.h"
#include "tasks/TaskPanel.h"
#include "ui/Layout.h"
#include "ui/tweens/GraphicFader.h"

namespace MedSampleTemplates {

namespace {
constexpr int kTubes = 5;
constexpr engine::Vector2 kTube{110, 300};
}  // namespace

void Register(engine::Engine& e) {
    const std::string path = std::string("Prefabs/Tasks/") + kName;
    if (e.HasTemplate(path)) return;
    e.RegisterTemplate(path, [](engine::GameObject& root) {
        using namespace layout;
        using namespace taskpanel;
        auto& panel = MakeRoot(root);
        ui::Text& entry = *Label(panel, "StateEntry", {0, 310}, {1000, 70}, 40, engine::Color::White(), "");
        FilledRect(panel, "Rack", {0, -150}, {900, 40}, {0.35f, 0.3f, 0.26f, 1}).raycastTarget = false;
        std::vector<engine::Ref<HUDMedSample>> samples;
        std::vector<engine::Ref<ui::Button>> buttons;
        for (int i = 0; i < kTubes; ++i) {
            // Centres the row on the panel: x is -340, -170, 0, 170 and 340. At a width of 110,
            // neighbouring tubes are 60 apart.
            const float x = -340.0f + 170.0f * static_cast<float>(i);
            ui::Button& tube =
                PanelButton(panel, "Sample" + std::to_string(i), {x, 20}, kTube, {0.78f, 0.86f, 0.92f, 0.35f});
            auto& glass = *tube.GetGameObject().GetComponent<ui::RectTransform>();
            // The liquid fills the lower part of the tube; the tube masks nothing, so it stays inside.
            ui::Image& fill =
                FilledRect(glass, "Fill", {0, -40}, {kTube.x - 24, kTube.y - 100}, {0.2f, 0.22f, 0.26f, 1});
            // Keeps the liquid from catching presses meant for the tube button.
            fill.raycastTarget = false;
            // Centred at 300 / 2 + 30 = 180 and 50 high, the smoke spans 155 to 205, just above
            // the tube's top edge at 150.
            ui::Image& smoke =
                FilledRect(glass, "Smoke", {0, kTube.y / 2 + 30}, {kTube.x, 50}, {0.9f, 0.9f, 0.95f, 0.5f});
            smoke.raycastTarget = false;
            // A puff that thins out by itself each time it is shown.
            auto* puff = smoke.GetGameObject().AddComponent<GraphicFader>();
            puff->loop = false;
            puff->initialAlpha = 0.6f;
            puff->targetAlpha = 0;
            puff->duration = 1.5f;
            smoke.GetGameObject().SetActive(false);
            auto* sample = tube.GetGameObject().AddComponent<HUDMedSample>();
            // The same colour the Fill rectangle is created with, so an untouched tube already
            // looks empty.
            sample->emptyColor = {0.2f, 0.22f, 0.26f, 1};
            sample->filledColor = {0.3f, 0.85f, 0.45f, 1};
            // Close to ANOMALY_COLOR, the tint passed to the select text, so words and tube match;
            // change both together.
            sample->anomalyColor = {1, 0, 0.79f, 1};
            sample->smokeVFX = engine::Ref<engine::GameObject>(&smoke.GetGameObject());
            sample->SetFillImage(&fill);
            // Both lists grow in the same pass, so one index means the same tube in each, as the
            // widget requires.
            samples.emplace_back(sample);
            buttons.emplace_back(&tube);
        }
        ui::Button& test =
            PanelButton(panel, "TestButton", {0, -260}, {300, 90}, {0.95f, 0.59f, 0, 1}, "minigame_med_sample_button");
        ui::Image& plant = FilledRect(panel, "SelectedPlant", {420, 250}, {120, 120}, {0.4f, 0.9f, 0.4f, 1});
        plant.raycastTarget = false;
        auto* w = root.AddComponent<MedSampleTaskWidget>();
        w->stateEntry = engine::Ref<ui::Text>(&entry);
        // The plant is left active here; the widget hides it at the first opening and shows it
        // when the right tube is found.
        w->selectedPlant = engine::Ref<engine::GameObject>(&plant.GetGameObject());
        w->samples = std::move(samples);
        w->samplesButton = std::move(buttons);
        w->testButton = engine::Ref<ui::Button>(&test);
        // The listener keeps a Ref and checks it on each press instead of holding the bare
        // pointer.
        engine::Ref<MedSampleTaskWidget> ref(w);
        test.onClick.AddListener([ref] {
            if (auto* m = ref.Get()) m->OnTriggerFillSamples();
        });
    });
}

}  // namespace MedSampleTemplates
