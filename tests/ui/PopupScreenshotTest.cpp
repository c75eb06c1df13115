/*
 * Renders the main menu with a confirmation popup and a toast on top, saves the frame as an image
 * and compares chosen pixels with the template colours. It then clicks the confirm button through
 * scripted input, so drawing and hit testing are checked against the same screen coordinates. The
 * popup is asked for by an event and the toast by its service, and both need frames to pass before
 * the picture is taken.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <cmath>
#include <string>
#include <vector>

#include "core/EventManager.h"
#include "platform/engine/Engine.h"
#include "platform/input/ScriptedInput.h"
#include "platform/render/ImageFile.h"
#include "platform/render/RenderSystem.h"
#include "platform/ui/UISystem.h"
#include "tests/support/TempDir.h"
#include "app/ClientSceneTemplates.h"
#include "ui/PopupEvents.h"
#include "ui/PopupMessageService.h"

using render::Pixel;

namespace {

// Turns a colour into bytes, scaled by over. Under a 60 % black layer 0.4 of the light is left, so
// a channel of 0.6 becomes 61 instead of 153.
Pixel Bytes(engine::Color c, float over = 1.0f) {
    auto b = [&](float v) { return static_cast<uint8_t>(std::lround(v * over * 255.0f)); };
    return {b(c.r), b(c.g), b(c.b), 255};
}

// Compares red, green and blue with a small tolerance for rounding in blending; alpha is ignored.
bool Near(Pixel a, Pixel b, int tolerance = 3) {
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance && std::abs(a.b - b.b) <= tolerance;
}

TEST(PopupScreenshotTest, ConfirmationOverTheMenuWithAToast) {
    engine::Engine e;
    render::RenderSettings settings;
    settings.windowIfAvailable = false;  // 1920 x 1080 off-screen
    ui::UISystem::Install(e, settings);
    // The scene has to be registered before LoadScene can find it by name.
    ClientSceneTemplates::Register(e);
    e.LoadScene(ClientSceneTemplates::kMainMenuScene);
    e.Step(1.0f / 60);

    std::vector<std::string> answers;
    PopupConfirmationEvent ask;
    // Both callbacks write to one list, so the final check sees a wrong answer as well as a
    // repeated one.
    ask.onConfirm = [&] { answers.push_back("confirm"); };
    ask.onCancel = [&] { answers.push_back("cancel"); };
    ask.popupType = PopupType::Confirmation;
    ask.title = "Leave the lobby?";
    ask.description = "You can join again with the code.";
    EventManager::Instance()->Trigger(ask);
    PopupMessageService::Instance()->ShowMessage("Friend request sent");
    e.StepFrames(30, 1.0f / 60);  // 0.5 s: popup shown, toast faded in and rising

    testsupport::TempDir dir;
    const std::string path = dir.File("popup.png");
    std::string error;
    ASSERT_TRUE(render::RenderSystem::Screenshot(path, &error)) << error;
    // Setting this environment variable to a path keeps a copy to look at; the other file lies in
    // a temporary directory.
    if (const char* keep = std::getenv("KEEP_SCREENSHOT")) render::RenderSystem::Screenshot(keep);
    auto png = render::ImageFile::Load(path, &error);
    ASSERT_TRUE(png) << error;
    // The probes are absolute coordinates and mean nothing at another size, so a mismatch stops
    // the test.
    ASSERT_EQ(png->Width(), 1920);
    ASSERT_EQ(png->Height(), 1080);

    struct Probe {
        const char* name;
        int x, y;
        Pixel expected;
    };
    // Coordinates count from the bottom left, with y going up. The centred panel covers x 640 to
    // 1280 and y 370 to 710, so its two probes lie just inside opposite corners. The toast's left
    // edge falls between x 660 and 690. The toast is expected in its full colour, which shows that
    // it is drawn above the dimmer.
    const Probe probes[] = {
        // The menu backdrop under the popup's 60 % black dimmer.
        {"dimmed backdrop", 20, 1060, Bytes(ClientSceneTemplates::kMainMenuBackground, 0.4f)},
        {"dimmed backdrop right", 1900, 600, Bytes(ClientSceneTemplates::kMainMenuBackground, 0.4f)},
        // The popup panel (640 x 340 centred) and its cancel button.
        {"popup panel", 660, 380, Bytes(ClientSceneTemplates::kPopupPanel)},
        {"popup panel top", 1260, 700, Bytes(ClientSceneTemplates::kPopupPanel)},
        {"cancel button", 705, 400, Bytes({0.6f, 0.25f, 0.25f, 1})},
        {"confirm button", 1215, 400, Bytes({0.2f, 0.6f, 0.3f, 1})},
        // The toast near the bottom, over the dimmer.
        {"toast", 690, 76, Bytes(ClientSceneTemplates::kToastPanel)},
        {"beside the toast", 660, 76, Bytes(ClientSceneTemplates::kMainMenuBackground, 0.4f)},
    };
    for (const auto& p : probes) {
        Pixel got = png->AtScreen(p.x, p.y);
        EXPECT_TRUE(Near(got, p.expected))
            << p.name << ": got " << int(got.r) << "," << int(got.g) << "," << int(got.b) << " expected "
            << int(p.expected.r) << "," << int(p.expected.g) << "," << int(p.expected.b);
    }
    // The title is drawn in dark ink inside the panel's upper part.
    int ink = 0;
    // The box lies wholly inside the panel, so the dark backdrop cannot be counted as ink. It
    // holds 520 x 50 = 26,000 pixels, of which more than 100 must be dark.
    for (int y = 640; y < 690; ++y)
        for (int x = 700; x < 1220; ++x) {
            Pixel px = png->AtScreen(x, y);
            if (px.r < 100 && px.g < 100) ++ink;
        }
    EXPECT_GT(ink, 100);

    // A click on the confirm button answers once, and the popup closes.
    input::ScriptedInput mouse;
    // Presses at the point already probed for the confirm button's colour. Press and release fall
    // in different frames, as with a real click.
    mouse.MouseDown(0, {1215, 400});
    e.Step(1.0f / 60);
    mouse.MouseUp(0, {1215, 400});
    e.StepFrames(30, 1.0f / 60);
    // Comparing the whole list rules out a second confirm and a stray cancel at once.
    EXPECT_EQ(answers, (std::vector<std::string>{"confirm"}));
}

}  // namespace
