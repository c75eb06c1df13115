/*
 * Drives the UI controls through scripted mouse and key input and checks their values, events and
 * drawn state. Each test builds its own engine with a 320 by 240 canvas, attaches a control to an
 * image or rectangle, and then lets input take effect by stepping frames. The script queues input
 * and the next frame delivers it, so a check on a pointer's effect has to come after a frame,
 * while setters called directly on a control are checked at once. Coordinates start at the bottom
 * left with y growing upward.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/input/ScriptedInput.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Knob.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/UILineRenderer.h"
#include "tests/support/UiTestKit.h"

using engine::Vector2;

namespace {

// The members are built in declaration order, so the engine exists by the time the script asks for
// the current input.
struct Ui {
    engine::Engine e;
    ui::Canvas* canvas = nullptr;
    input::ScriptedInput script;
    Ui() : script(input::Input::Current()) {
        testsupport::InstallUi(e, 320, 240);
        canvas = testsupport::MakeCanvas(e);
    }
    engine::Transform& Root() { return canvas->GetTransform(); }
    void Frame() { e.Step(1.0f / 60); }
    // Hover, press and release each get a frame of their own, so the control passes through every
    // stage separately.
    void Click(Vector2 p) {
        script.MoveMouse(p);
        Frame();
        script.MouseDown(0, p);
        Frame();
        script.MouseUp(0, p);
        Frame();
    }
    // Press at a, move in steps to b, release there.
    void Drag(Vector2 a, Vector2 b, int steps = 4) {
        script.MoveMouse(a);
        Frame();
        script.MouseDown(0, a);
        Frame();
        for (int i = 1; i <= steps; ++i) {
            // The cast keeps the division in floating point; in integers every step but the last
            // would give 0. With 4 steps the pointer stops at 0.25, 0.5, 0.75 and 1 of the way, so
            // it already stands at b when the button goes up.
            script.MoveMouse(a + (b - a) * (static_cast<float>(i) / steps));
            Frame();
        }
        script.MouseUp(0, b);
        Frame();
    }
};

}  // namespace

TEST(ControlsTest, ButtonClicksOnlyWhileInteractable) {
    Ui u;
    ui::Image* img = testsupport::MakeImage(u.Root(), "Button", 10, 10, 100, 40, engine::Color::White());
    auto* button = img->GetGameObject().AddComponent<ui::Button>();
    int clicks = 0;
    int id = button->onClick.AddListener([&] { ++clicks; });
    u.Click({50, 30});
    EXPECT_EQ(clicks, 1);
    // Pressed state tints the graphic while held.
    u.script.MouseDown(0, {50, 30});
    u.Frame();
    EXPECT_EQ(button->CurrentState(), ui::Selectable::SelectionState::Pressed);
    EXPECT_EQ(img->tint, button->pressedColor);
    u.script.MouseUp(0, {50, 30});
    u.Frame();
    // Letting go over the button completes a second click.
    EXPECT_EQ(clicks, 2);
    // The two ways of disabling are tried one at a time: first the button's own flag, then, with
    // that flag on again, a CanvasGroup on the same object. The count must still be 2 after both
    // clicks.
    button->interactable = false;
    u.Click({50, 30});
    button->interactable = true;
    img->GetGameObject().AddComponent<ui::CanvasGroup>()->interactable = false;
    u.Click({50, 30});
    EXPECT_EQ(clicks, 2);
    // The button's own flag is true at this point, so the Disabled state comes from the group.
    EXPECT_EQ(button->CurrentState(), ui::Selectable::SelectionState::Disabled);
    button->onClick.RemoveListener(id);
    EXPECT_EQ(button->onClick.ListenerCount(), 0);
}

TEST(ControlsTest, TogglesInAGroupKeepOneOn) {
    Ui u;
    auto* group = u.canvas->GetGameObject().AddComponent<ui::ToggleGroup>();
    std::vector<ui::Toggle*> toggles;
    std::vector<std::string> log;
    for (int i = 0; i < 3; ++i) {
        // The toggles start at x 10, 70 and 130 and are 50 wide, so a click at x 95 falls inside
        // the second one, 70 to 120.
        auto* img = testsupport::MakeImage(u.Root(), "T" + std::to_string(i), 10 + 60.0f * i, 10, 50, 50,
                                           engine::Color::White());
        auto* check = testsupport::MakeImage(img->GetTransform(), "Check", 10, 10, 30, 30, engine::Color::Black());
        auto* t = img->GetGameObject().AddComponent<ui::Toggle>();
        t->graphic = engine::Ref<ui::Graphic>(check);
        // The index is captured by value because the loop variable is gone when the listener runs;
        // the log is shared by reference, so it records the order of changes across the toggles.
        t->onValueChanged.AddListener([&log, i](bool on) { log.push_back(std::to_string(i) + (on ? "+" : "-")); });
        t->SetGroup(group);
        toggles.push_back(t);
    }
    u.Frame();
    toggles[0]->SetIsOn(true);
    EXPECT_FALSE(toggles[1]->graphic->Enabled());
    u.Click({95, 30});  // the second toggle
    // The toggle losing its place reports "0-" before the new one reports "1+".
    EXPECT_EQ(log, (std::vector<std::string>{"0+", "0-", "1+"}));
    EXPECT_TRUE(toggles[1]->IsOn());
    EXPECT_TRUE(toggles[1]->graphic->Enabled());
    EXPECT_FALSE(toggles[0]->graphic->Enabled());
    // Clicking the one that is on leaves it on: the group needs one.
    u.Click({95, 30});
    EXPECT_TRUE(toggles[1]->IsOn());
    // With switching off allowed, the same click that did nothing before now turns the toggle off
    // and logs "1-".
    group->allowSwitchOff = true;
    u.Click({95, 30});
    EXPECT_FALSE(group->AnyTogglesOn());
    toggles[2]->SetIsOnWithoutNotify(true);
    // The last entry is still "1-": the silent setter turned the third toggle on and the group
    // knows about it, but no listener ran.
    EXPECT_EQ(log.back(), "1-");
    EXPECT_EQ(group->ActiveToggles(), (std::vector<ui::Toggle*>{toggles[2]}));
}

TEST(ControlsTest, SliderFollowsThePointerAndClampsValues) {
    Ui u;
    auto* img = testsupport::MakeImage(u.Root(), "Slider", 20, 20, 200, 20, engine::Color::Gray());
    auto* fill = testsupport::MakeImage(img->GetTransform(), "Fill", 0, 0, 0, 0, engine::Color::Green());
    auto* slider = img->GetGameObject().AddComponent<ui::Slider>();
    auto* fillRect = fill->GetRectTransform();
    // With no size of its own, the fill gets its width entirely from the slider's value.
    fillRect->SetSizeDelta({0, 0});
    slider->fillRect = engine::Ref<ui::RectTransform>(fillRect);
    slider->SetMaxValue(10);
    std::vector<float> values;
    slider->onValueChanged.AddListener([&](float v) { values.push_back(v); });
    u.Frame();
    // The fill's parent is the slider: press at a quarter of its width.
    u.script.MouseDown(0, {70, 30});
    u.Frame();
    EXPECT_FLOAT_EQ(slider->Value(), 2.5f);
    EXPECT_FLOAT_EQ(fillRect->Size().x, 50);
    // Far beyond the right edge at 220 with the button still held: the drag goes on outside the
    // control and the value stops at the maximum.
    u.script.MoveMouse({400, 30});
    u.Frame();
    EXPECT_FLOAT_EQ(slider->Value(), 10);
    u.script.MouseUp(0, {400, 30});
    u.Frame();
    slider->wholeNumbers = true;
    slider->SetValue(3.4f);
    EXPECT_FLOAT_EQ(slider->Value(), 3);
    slider->SetValueWithoutNotify(-5);
    EXPECT_FLOAT_EQ(slider->Value(), 0);
    // Three notifications in all: press, drag and SetValue, which reports the rounded 3 and not
    // 3.4. The release changed nothing, and SetValueWithoutNotify clamped -5 to 0 silently.
    EXPECT_EQ(values, (std::vector<float>{2.5f, 10, 3}));
    EXPECT_FLOAT_EQ(slider->NormalizedValue(), 0);
}

TEST(ControlsTest, ScrollRectDragsWithinBoundsAndCoastsAfterwards) {
    Ui u;
    auto* viewImg = testsupport::MakeImage(u.Root(), "View", 20, 20, 100, 100, engine::Color::White());
    auto* content = testsupport::MakeRect(viewImg->GetTransform(), "Content", 0, 0, 100, 400);
    // Content hangs from the top of the view.
    content->SetAnchors({0, 1}, {0, 1});
    content->SetPivot({0, 1});
    content->SetAnchoredPosition({0, 0});
    auto* scroll = viewImg->GetGameObject().AddComponent<ui::ScrollRect>();
    scroll->content = engine::Ref<ui::RectTransform>(content);
    scroll->horizontal = false;
    // Clamped movement stops hard at the ends, so the bottom can be checked as exactly 300 with no
    // overshoot.
    scroll->movementType = ui::ScrollRect::MovementType::Clamped;
    u.Frame();
    EXPECT_NEAR(scroll->VerticalNormalizedPosition(), 1, 1e-4f);  // at the top
    u.script.MouseDown(0, {70, 40});
    u.Frame();
    // Four moves, to y 55, 70, 85 and 100, carry the pointer 60 up from the press at 40. Dragging
    // up reveals lower content, so the normalized position falls from 1 to 0.8.
    for (float y = 55; y <= 100; y += 15) {
        u.script.MoveMouse({70, y});
        u.Frame();
    }
    // The content follows the pointer from the press on.
    EXPECT_NEAR(content->AnchoredPosition().y, 60, 1e-3f);
    EXPECT_NEAR(scroll->VerticalNormalizedPosition(), 1 - 60.0f / 300.0f, 1e-4f);
    EXPECT_GT(scroll->Velocity().y, 0);
    u.script.MouseUp(0, {70, 100});
    u.Frame();
    // Read after the release frame. Being past 60 already shows coasting, and the next frame must
    // carry it further still.
    float released = content->AnchoredPosition().y;
    EXPECT_GT(released, 60);  // inertia
    u.Frame();
    EXPECT_GT(content->AnchoredPosition().y, released);
    // Dragging far past the end stops at the bottom.
    u.Drag({70, 30}, {70, 400}, 8);
    // Two seconds of frames let any remaining movement die out before the final position is read.
    for (int i = 0; i < 120; ++i) u.Frame();
    EXPECT_NEAR(content->AnchoredPosition().y, 300, 1e-3f);
    EXPECT_NEAR(scroll->VerticalNormalizedPosition(), 0, 1e-4f);
    // The setter works in the opposite sense to the anchored y: 1 is the top, so 0.5 leaves the
    // content 0.5 * 300 = 150 up.
    scroll->SetVerticalNormalizedPosition(0.5f);
    EXPECT_NEAR(content->AnchoredPosition().y, 150, 1e-3f);
    // Sideways movement is off.
    EXPECT_FLOAT_EQ(content->AnchoredPosition().x, 0);
}

TEST(ControlsTest, InputFieldTakesTextBackspaceAndSubmit) {
    Ui u;
    auto* box = testsupport::MakeImage(u.Root(), "Field", 10, 10, 200, 30, engine::Color::White());
    auto* textRect = testsupport::MakeRect(box->GetTransform(), "Text", 0, 0, 200, 30);
    auto* text = textRect->GetGameObject().AddComponent<ui::Text>();
    auto* field = box->GetGameObject().AddComponent<ui::InputField>();
    field->textComponent = engine::Ref<ui::Text>(text);
    field->characterLimit = 5;
    std::vector<std::string> submitted, ended;
    field->onSubmit.AddListener([&](const std::string& s) { submitted.push_back(s); });
    field->onEndEdit.AddListener([&](const std::string& s) { ended.push_back(s); });
    auto* es = ui::EventSystem::Current();
    es->SendText("ignored while not focused");
    EXPECT_EQ(field->GetText(), "");
    u.Click({50, 20});
    ASSERT_TRUE(field->IsFocused());
    // The control character after the h is dropped and takes up none of the limit.
    es->SendText("h\x01");
    es->SendText("\xed\x95\x9c");  // a Hangul syllable counts as one character
    // Two of the five characters are used, so only "llo" fits and " world" is cut. The result is
    // five characters but seven bytes, which shows that the limit does not count bytes.
    es->SendText("llo world");
    EXPECT_EQ(field->GetText(), "h\xed\x95\x9cllo");
    EXPECT_EQ(text->GetText(), field->GetText());
    u.script.KeyDown(input::KeyCode::Backspace);
    u.Frame();
    // Backspace goes up and Return goes down within one frame. Return then submits the text and
    // ends the edit, so both listeners get the same string, without the deleted o.
    u.script.KeyUp(input::KeyCode::Backspace).KeyDown(input::KeyCode::Return);
    u.Frame();
    EXPECT_EQ(submitted, (std::vector<std::string>{"h\xed\x95\x9cll"}));
    EXPECT_EQ(ended, submitted);
    EXPECT_FALSE(field->IsFocused());
    // Clicking elsewhere ends editing too.
    u.Click({50, 20});
    // The field covers x 10 to 210 and y 10 to 40, so this point is outside it.
    u.Click({300, 200});
    EXPECT_FALSE(field->IsFocused());
    EXPECT_EQ(ended.size(), 2u);
}

TEST(ControlsTest, KnobTurnsByDragAndRefusesTheWrongDirection) {
    Ui u;
    // A knob centred at (100, 100).
    auto* img = testsupport::MakeImage(u.Root(), "Knob", 50, 50, 100, 100, engine::Color::White());
    auto* rt = img->GetRectTransform();
    // The pivot goes to the middle first, since the position set next is where the pivot lands;
    // together they centre the knob on (100, 100), the point it turns about.
    rt->SetPivot({0.5f, 0.5f});
    rt->SetAnchoredPosition({100, 100});
    auto* knob = img->GetGameObject().AddComponent<ui::Knob>();
    int wrong = 0;
    knob->onWrongDirection.AddListener([&] { ++wrong; });
    u.Frame();
    // From the top to the right around the centre: a quarter turn clockwise.
    u.script.MoveMouse({100, 140});
    u.Frame();
    u.script.MouseDown(0, {100, 140});
    u.Frame();
    // Sine on x and cosine on y start at the top and run clockwise, from (100, 140) to (140, 100),
    // on a circle of radius 40. The bound lies a little above 90 so that the last step is
    // included.
    for (float a = 0; a <= 90.01f; a += 15) {
        float r = a * 3.14159265f / 180;
        u.script.MoveMouse({100 + 40 * std::sin(r), 100 + 40 * std::cos(r)});
        u.Frame();
    }
    u.script.MouseUp(0, {140, 100});
    u.Frame();
    // A quarter turn is 90 / 360 = 0.25. Clockwise is negative rotation about z, so -90 degrees
    // reads as 270.
    EXPECT_NEAR(knob->Value(), 0.25f, 0.01f);
    EXPECT_NEAR(rt->LocalEulerAngles().z, 270, 0.5f);
    knob->allowedDirection = ui::Knob::Direction::Clockwise;
    u.Drag({140, 100}, {100, 140}, 6);  // back up: counter-clockwise
    EXPECT_NEAR(knob->Value(), 0.25f, 0.01f);
    EXPECT_GT(wrong, 0);
    // Both directions are allowed again, so only the blocked flag can hold back this clockwise
    // drag.
    knob->blocked = true;
    knob->allowedDirection = ui::Knob::Direction::Any;
    u.Drag({140, 100}, {100, 60}, 6);
    EXPECT_NEAR(knob->Value(), 0.25f, 0.01f);
    knob->SetValue(1.25f, false);
    EXPECT_NEAR(knob->Value(), 0.25f, 1e-4f);  // without loops the angle wraps into one turn
    knob->loops = true;
    // The knob is still blocked, yet the value changes: blocking stops drags, not SetValue. With
    // loops on, the full turn is kept as well.
    knob->SetValue(1.25f, false);
    EXPECT_NEAR(knob->Value(), 1.25f, 1e-4f);
}

TEST(ControlsTest, UiLineIsDrawnAndHitAlongItsSegments) {
    Ui u;
    // The rectangle covers the whole canvas, so the line's points can be read as screen positions.
    auto* rt = testsupport::MakeRect(u.Root(), "Line", 0, 0, 320, 240);
    auto* line = rt->GetGameObject().AddComponent<ui::UILineRenderer>();
    line->color = engine::Color::Red();
    line->lineThickness = 4;
    line->SetPoints({{10, 10}, {110, 10}, {110, 110}});
    u.Frame();
    const auto& screen = render::RenderSystem::Of(u.e)->Screen();
    EXPECT_EQ(screen.AtScreen(60, 10), (render::Pixel{255, 0, 0, 255}));
    EXPECT_EQ(screen.AtScreen(110, 60), (render::Pixel{255, 0, 0, 255}));
    EXPECT_EQ(screen.AtScreen(60, 60), (render::Pixel{0, 0, 0, 255}));
    auto* es = ui::EventSystem::Current();
    // The line is 4 thick, 2 to each side, so a point 1 above its centre is a hit. The next point
    // lies 50 from both segments: it is inside the rectangle but misses the line.
    EXPECT_TRUE(es->IsPointerOverUI({60, 11}));
    EXPECT_FALSE(es->IsPointerOverUI({60, 60}));
}
