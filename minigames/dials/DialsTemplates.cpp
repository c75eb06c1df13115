/*
 * Registers two panels in which a knob sets a value to match a required one: a thermometer and a
 * clock. Both share the helpers for the knob and the value texts, and differ in their picture,
 * their widget and its range. The widgets are given settings only; no references to the child
 * objects are passed here.
 */
#include "minigames/dials/DialsTemplates.h"

#include "minigames/dials/MatchTemperatureTaskWidget.h"
#include "minigames/dials/MatchTimeTaskWidget.h"
#include "platform/engine/Engine.h"
#include "platform/ui/Knob.h"
#include "tasks/TaskPanel.h"
#include "ui/Layout.h"

namespace DialsTemplates {

namespace {
// The knob "Slider" with its handle "Handler" near the rim.
ui::Knob& AddKnob(ui::RectTransform& parent, engine::Vector2 at, float size, engine::Color color) {
    using namespace layout;
    using namespace taskpanel;
    auto& dial = FilledRect(parent, "Slider", at, {size, size}, color);
    auto* knob = dial.GetGameObject().AddComponent<ui::Knob>();
    // The handle sits 30 units inside the rim: on a knob of size 320 its centre is at 130, and
    // being 44 wide it reaches 152 of the 160 radius. It ignores the pointer, so a drag that
    // begins on it is left to the dial.
    FilledRect(dial.GetGameObject().GetTransform(), "Handler", {0, size / 2 - 30}, {44, 44}, {0.95f, 0.8f, 0.3f, 1})
        .raycastTarget = false;
    return *knob;
}

void AddValueTexts(ui::RectTransform& panel, engine::Vector2 required, engine::Vector2 current) {
    using namespace layout;
    using namespace taskpanel;
    // The offsets hang on the two given points: a required value at y 150 has its label at 220,
    // and a current value at y -120 has the start value at -170.
    PanelText(panel, "RequiredLabel", required + engine::Vector2{0, 70}, {300, 40}, "minigame_label_required", 26,
              {0.75f, 0.75f, 0.8f, 1});
    // The value texts start empty, since the numbers are not known when the template is built.
    Label(panel, "RequiredValue", required, {300, 60}, 44, engine::Color::White(), "");
    Label(panel, "CurrentValue", current, {300, 60}, 44, engine::Color::White(), "");
    Label(panel, "StartValue", current + engine::Vector2{0, -50}, {300, 40}, 26, {0.75f, 0.75f, 0.8f, 1}, "");
}
}  // namespace

void Register(engine::Engine& e) {
    if (!e.HasTemplate(kTemperature))
        e.RegisterTemplate(kTemperature, [](engine::GameObject& root) {
            using namespace layout;
            using namespace taskpanel;
            auto& panel = MakeRoot(root, kPanelSize, {0.14f, 0.16f, 0.22f, 1});
            PanelText(panel, "Title", {0, 330}, {900, 60}, "minigame_title_match_temperature", 36);
            auto& tube = FilledRect(panel, "Thermometer", {-330, -20}, {90, 520}, {0.08f, 0.09f, 0.12f, 1});
            // Smaller than the tube by 30 in width and 20 in height, which leaves a dark border of
            // 15 at the sides and 10 at the ends.
            auto& fill =
                FilledRect(tube.GetGameObject().GetTransform(), "SliderFill", {0, 0}, {60, 500}, {1, 0.35f, 0.2f, 1});
            // A vertical Filled image can show a level by its fill amount without being resized.
            fill.type = ui::Image::Type::Filled;
            fill.fillMethod = ui::Image::FillMethod::Vertical;
            fill.raycastTarget = false;
            FilledRect(panel, "CurrentValueBg", {-80, 150}, {260, 90}, engine::Color::White()).raycastTarget = false;
            AddValueTexts(panel, {-80, 150}, {-80, -120});
            AddKnob(panel, {280, -40}, 320, {0.25f, 0.27f, 0.33f, 1});
            auto* w = root.AddComponent<MatchTemperatureTaskWidget>();
            w->minMaxValues = {0, 120};
            w->valueChangeSound = "SFX_Knob";
            // The stops run in rising order from 0 to 1: blue, yellow at the middle, then red.
            w->colorGradient = {{0, {0.25f, 0.45f, 1, 1}}, {0.5f, {0.95f, 0.85f, 0.3f, 1}}, {1, {1, 0.25f, 0.15f, 1}}};
        });
    if (!e.HasTemplate(kTime))
        e.RegisterTemplate(kTime, [](engine::GameObject& root) {
            using namespace layout;
            using namespace taskpanel;
            auto& panel = MakeRoot(root, kPanelSize, {0.2f, 0.15f, 0.12f, 1});
            PanelText(panel, "Title", {0, 330}, {900, 60}, "minigame_title_set_clock", 36);
            auto& face = FilledRect(panel, "ClockFace", {-250, 90}, {300, 300}, {0.92f, 0.88f, 0.78f, 1});
            face.raycastTarget = false;
            // The hour hand turns about its foot at the face's centre.
            auto& hand = FilledRect(face.GetGameObject().GetTransform(), "HourHandler", {0, 0}, {16, 110},
                                    {0.15f, 0.1f, 0.08f, 1});
            hand.raycastTarget = false;
            // The pivot lies 5.5 units above the foot of the 110 long hand. The position is set
            // again afterwards, so that this point and not the hand's middle lies on the face's
            // centre.
            hand.GetRectTransform()->SetPivot({0.5f, 0.05f});
            hand.GetRectTransform()->SetAnchoredPosition({0, 0});
            // The small rect draws nothing and is the point the pendulum swings about, 10 units
            // below the face's lower edge. The rod reaches from it down to -180, and the bob
            // covers -160 to -220, so the two overlap and look joined.
            auto& pendulum = Centred(panel, "Pendulum", {-250, -70}, {20, 20});
            FilledRect(pendulum, "Rod", {0, -90}, {8, 180}, {0.65f, 0.5f, 0.2f, 1}).raycastTarget = false;
            FilledRect(pendulum, "Bob", {0, -190}, {60, 60}, {0.8f, 0.62f, 0.25f, 1}).raycastTarget = false;
            auto* swing = pendulum.GetGameObject().AddComponent<PendulumAnimation>();
            swing->amplitude = 20;
            swing->speed = 1;
            // The required value stands above the knob and the current one below: the knob, 300
            // high and centred at y -30, covers -180 to 120.
            AddValueTexts(panel, {230, 200}, {230, -290});
            AddKnob(panel, {230, -30}, 300, {0.3f, 0.22f, 0.16f, 1});
            auto* w = root.AddComponent<MatchTimeTaskWidget>();
            w->minMaxValues = {0, 720};
            // Equal to the whole range of 0 to 720, so one full turn of the knob spans it; half a
            // turn is worth 360.
            w->valuesPerTurn = 720;
            w->valueChangeSound = "SFX_Knob";
        });
}

}  // namespace DialsTemplates
