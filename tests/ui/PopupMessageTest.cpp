/*
 * Shows toasts through the message service and steps the engine to check their whole life: fade
 * in, rise, fade out and removal. The UI templates are registered first, since the toasts start
 * from template values. Positions and alpha are read between runs of 0.05 s frames, so the order
 * and length of the runs form the timeline under test.
 */
#include <gtest/gtest.h>

#include "platform/engine/Engine.h"
#include "app/ClientSceneTemplates.h"
#include "ui/PopupMessage.h"
#include "ui/PopupMessageService.h"

using engine::Color;
using engine::Engine;
using engine::Ref;
using engine::Vector3;

namespace {

struct PopupMessageTest : ::testing::Test {
    Engine engine;
    void SetUp() override { ClientSceneTemplates::RegisterUiTemplates(engine); }
    // Adding 0.5 before the cast rounds to the nearest frame count; without it a quotient such as
    // 2.9999 would lose a frame.
    void Run(float seconds) { engine.StepFrames(static_cast<int>(seconds / 0.05f + 0.5f), 0.05f); }
    static float Alpha(PopupMessage* m) { return m->messageGroup->GetAlpha(); }
    static Vector3 Place(PopupMessage* m) { return m->messageRect->AnchoredPosition3D(); }
};

TEST_F(PopupMessageTest, ToastFadesRisesFadesAndGoes) {
    PopupMessage* m = PopupMessageService::Instance()->ShowMessage("Saved");
    ASSERT_NE(m, nullptr);
    // The Ref turns false once the toast is destroyed, while the raw pointer m must not be used
    // after that.
    Ref<PopupMessage> toast(m);
    EXPECT_EQ(m->messageLabel->GetText(), "Saved");
    EXPECT_EQ(m->type, "message");
    EXPECT_FLOAT_EQ(Alpha(m), 0.0f);
    const Vector3 start = Place(m);
    EXPECT_EQ(start, (Vector3{0, 60, 0}));
    // The fade in is over by 0.2 s and the rise has not begun yet.
    Run(0.2f);
    EXPECT_FLOAT_EQ(Alpha(m), 1.0f);
    EXPECT_EQ(Place(m), start);
    Run(1.0f);
    EXPECT_GT(Place(m).y, 60.0f);
    EXPECT_LT(Place(m).y, 120.0f);
    // At 2.2 s the toast has risen its full 60 units, from y 60 to 120, and is still opaque. The
    // fade out begins only after that.
    Run(1.0f);
    EXPECT_NEAR(Place(m).y, 120.0f, 1e-3f);
    EXPECT_FLOAT_EQ(Alpha(m), 1.0f);
    Run(0.1f);
    EXPECT_GT(Alpha(m), 0.0f);
    EXPECT_LT(Alpha(m), 1.0f);
    Run(0.15f);  // 2.45 s: gone
    EXPECT_FALSE(toast);
}

TEST_F(PopupMessageTest, KindsColoursAndImages) {
    auto* service = PopupMessageService::Instance();
    // Several in one frame all appear: nothing queues them.
    service->ShowError("Failed");
    service->ShowConsoleMessage("Vote cast", Color::Red());
    service->ShowConsoleMessage("Plain", Color(0, 0, 0, 0));
    service->ShowDialogBox("Still", Color(0, 0, 0, 0), 1.0f, false);
    service->ShowDialogBoxWithImage("No picture", "", Color::Green(), 1.0f, true);
    service->ShowDialogBoxWithImage("Missing picture", "Textures/NoSuchSprite", Color::Green(), 1.0f, true);
    // The argument true includes inactive objects. The indices below rely on the toasts being
    // returned in the order they were shown.
    auto toasts = engine.FindObjectsOfType<PopupMessage>(true);
    ASSERT_EQ(toasts.size(), 6u);
    PopupMessage* error = toasts[0];
    PopupMessage* console = toasts[1];
    PopupMessage* plain = toasts[2];
    PopupMessage* still = toasts[3];
    EXPECT_EQ(error->type, "error");
    EXPECT_EQ(console->type, "console");
    // Console messages are drawn at 0.8 scale and start at y 100, where an ordinary toast starts
    // at 60.
    EXPECT_EQ(console->messageRect->LocalScale(), (Vector3{0.8f, 0.8f, 0.8f}));
    EXPECT_EQ(console->messageLabel->GetColor(), Color::Red());
    EXPECT_EQ(plain->messageLabel->GetColor(), Color::White());  // transparent black keeps the template's
    EXPECT_EQ(Place(console), (Vector3{0, 100, 0}));
    // Toasts 4 and 5 asked for an empty and a missing sprite. Their image component exists but is
    // switched off, so no blank picture shows.
    for (int i = 4; i < 6; ++i) {
        ASSERT_TRUE(toasts[static_cast<size_t>(i)]->messageImage);
        EXPECT_FALSE(toasts[static_cast<size_t>(i)]->messageImage->Enabled());
    }
    const Vector3 stillAt = Place(still);
    Run(0.7f);
    EXPECT_EQ(Place(still), stillAt);  // not animated: waits where the template put it
    // At 2.2 s the console message has risen 70 units (100 to 170) and the error 60 (60 to 120).
    Run(1.5f);
    EXPECT_NEAR(Place(console).y, 170.0f, 1e-3f);
    EXPECT_NEAR(Place(error).y, 120.0f, 1e-3f);
    // By 2.5 s all six are gone, including the one that never moved.
    Run(0.3f);
    EXPECT_TRUE(engine.FindObjectsOfType<PopupMessage>(true).empty());
}

}  // namespace
