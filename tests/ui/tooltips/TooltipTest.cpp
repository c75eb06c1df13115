/*
 * Checks the bubble that the tooltip service builds from a text, a position, a side and a time:
 * where it sits, how wide it is, and how it grows, stays, shrinks and is destroyed. The curve type
 * that turns a number into another by its keys is tested alone as well. The fixture registers the
 * templates before each test because the service needs them to build a bubble; the last test
 * leaves the fixture out to see what happens without them.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "ui/tooltips/LinearCurve.h"
#include "ui/tooltips/TooltipMessage.h"
#include "ui/tooltips/TooltipService.h"
#include "ui/tooltips/TooltipTemplates.h"

using engine::Engine;
using engine::Ref;
using engine::Vector2;
using engine::Vector3;

namespace {

struct TooltipTest : ::testing::Test {
    Engine e;
    void SetUp() override { TooltipTemplates::Register(e); }
    // Rounds to the nearest number of 0.02 s frames, so a quotient that falls just short of a
    // whole number does not lose a frame: 0.16 s gives 8.
    void Run(float seconds) { e.StepFrames(static_cast<int>(seconds / 0.02f + 0.5f), 0.02f); }
    TooltipMessage* Show(const std::string& text, TooltipSide side, float time) {
        return TooltipService::Instance()->ShowTooltip(text, {120, 340, 55}, side, time);
    }
};

TEST_F(TooltipTest, PlacesTheBubbleBesideTheTargetOnEitherSide) {
    struct Case {
        TooltipSide side;
        Vector2 pivot;
        float x;
        bool mirrored;
        float padLeft, padRight;
    };
    // For right, the pivot is the bubble's right edge, shifted by -10, and the 13 units of padding
    // are on that same edge. Left mirrors all of it, the background included.
    const Case cases[] = {{TooltipSide::right, {1, 0.5f}, -10, false, 0, 13},
                          {TooltipSide::left, {0, 0.5f}, 10, true, 13, 0}};
    for (const Case& c : cases) {
        TooltipMessage* t = Show("Open the map", c.side, 5);
        ASSERT_NE(t, nullptr);
        EXPECT_EQ(t->text->GetText(), "Open the map");
        // The z of 55 given to the service is dropped.
        EXPECT_EQ(t->messageTransform->Parent()->Position(), (Vector3{120, 340, 0}));
        EXPECT_EQ(t->messageTransform->Pivot(), c.pivot);
        EXPECT_EQ(t->messageTransform->AnchoredPosition(), (Vector2{c.x, 0}));
        ASSERT_TRUE(t->messageFlippable);
        EXPECT_EQ(t->messageFlippable->horizontal, c.mirrored);
        ASSERT_TRUE(t->layout);
        EXPECT_EQ(t->layout->padding.left, c.padLeft);
        EXPECT_EQ(t->layout->padding.right, c.padRight);
        EXPECT_TRUE(t->IsVisible());
        // The bubble counts as visible from the start, although its scale is still zero and only
        // grows over the next frames.
        EXPECT_EQ(t->messageTransform->LocalScale(), (Vector3{0, 0, 0}));
        Run(0.2f);
        EXPECT_NEAR(t->messageTransform->LocalScale().x, 1.0f, 1e-4f);
    }
    // The service keeps no list: both bubbles stay.
    EXPECT_EQ(e.FindObjectsOfType<TooltipMessage>(true).size(), 2u);
}

TEST_F(TooltipTest, WidthFollowsTheCurveByCharacterCount) {
    struct Case {
        const char* text;
        float width;
    };
    // The stand-in curve: 40 at 0 characters rising 9 a character to 400 at 40 and beyond.
    const Case cases[] = {{"", 40},
                          {"abcd", 76},
                          {"h\xC3\xA9llo", 85},
                          {"0123456789012345678901234567890123456789", 400},
                          {"01234567890123456789012345678901234567890123456789", 400}};
    // The third text is six bytes in UTF-8 but five characters, so its width is 40 + 5 * 9 = 85;
    // counting bytes would give 94. The 50-character text shows that the width stops growing at
    // 400.
    for (const Case& c : cases) {
        TooltipMessage* t = Show(c.text, TooltipSide::right, 1);
        ASSERT_NE(t, nullptr);
        const float height = t->messageTransform->SizeDelta().y;
        EXPECT_FLOAT_EQ(t->messageTransform->SizeDelta().x, c.width) << c.text;
        EXPECT_FLOAT_EQ(height, 56) << c.text;  // the height is the template's
    }
}

TEST(LinearCurveTest, InterpolatesAndHoldsItsEnds) {
    LinearCurve empty;
    EXPECT_EQ(empty.Evaluate(3), 0);
    // Two keys at 10 make a jump. Exactly 10 reads the first of them, 20, while 15 lies half way
    // from the second, 50, down to 30 and gives 40.
    LinearCurve c{{{0, 10}, {10, 20}, {10, 50}, {20, 30}}};
    EXPECT_FLOAT_EQ(c.Evaluate(-5), 10);
    EXPECT_FLOAT_EQ(c.Evaluate(5), 15);
    EXPECT_FLOAT_EQ(c.Evaluate(10), 20);
    EXPECT_FLOAT_EQ(c.Evaluate(15), 40);
    EXPECT_FLOAT_EQ(c.Evaluate(99), 30);
}

TEST_F(TooltipTest, StaysForItsTimeThenShrinksAndGoes) {
    // A Ref turns false once its object is destroyed, which a raw pointer could not show.
    Ref<TooltipMessage> t(Show("Tip", TooltipSide::right, 1.0f));
    ASSERT_TRUE(t);
    Run(1.0f);
    EXPECT_TRUE(t);
    EXPECT_NEAR(t->messageTransform->LocalScale().x, 1.0f, 1e-4f);
    // At 1.1 s the shrink is under way, and by 1.26 s the object is gone.
    Run(0.1f);
    ASSERT_TRUE(t);
    EXPECT_TRUE(t->IsHiding());
    EXPECT_LT(t->messageTransform->LocalScale().x, 1.0f);
    Run(0.16f);
    EXPECT_FALSE(t);
}

TEST_F(TooltipTest, HiddenEarlyIsNotHiddenAgain) {
    Ref<TooltipMessage> t(Show("Tip", TooltipSide::left, 0.5f));
    ASSERT_TRUE(t);
    Run(0.3f);
    t->Hide();
    Run(0.1f);
    ASSERT_TRUE(t);
    t->Hide();  // the scheduled call lands mid-shrink: the shrink is not restarted
    // 0.52 s in all: the shrink that began at 0.3 s has run its course, counted from the first
    // Hide.
    Run(0.12f);
    EXPECT_FALSE(t);
    Run(1.0f);  // the scheduled hide finds it gone
}

TEST(TooltipServiceTest, MissingTemplateGivesNothingAndLogs) {
    Engine e;
    // The capture has to exist before the call, or the message would be missed.
    engine::LogCapture cap;
    EXPECT_EQ(TooltipService::Instance()->ShowTooltip("x", {}, TooltipSide::right, 5), nullptr);
    EXPECT_TRUE(cap.Contains("Unable to show the tooltip"));
}

}  // namespace
