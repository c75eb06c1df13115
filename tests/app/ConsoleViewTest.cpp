// The developer console of a development client in a window: its key opens it over the screen,
// any printable character can be typed, a line runs on Return and its error is shown.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/ConsoleView.h"
#include "platform/console/ConsoleInput.h"
#include "platform/console/DeveloperConsole.h"
#include "platform/input/ScriptedInput.h"
#include "platform/render/RenderSystem.h"
#include "platform/ui/UISystem.h"
#include "tests/integration/ClientUnderTest.h"
#include "tests/support/BuildScreenshots.h"
#include "tools/standin/backend/BackendStandIn.h"

namespace {

TEST(ConsoleView, TheKeyOpensItTypedLinesShowAndRun) {
    standin::BackendStandIn backend;
    ASSERT_TRUE(backend.Start());
    ClientOptions o = itest::LoopbackOptions(backend.Domain(), itest::kNoGateway);
    o.development = true;
    itest::ClientUnderTest client(o, {}, [](engine::Engine& e) {
        render::RenderSettings settings;
        settings.windowIfAvailable = false;
        ui::UISystem::Install(e, settings);
        e.AddSystem(std::make_shared<console::ConsoleInput>(-1));
    });
    ASSERT_TRUE(client.ReachScene(App::kMainMenuScene, std::chrono::seconds(60)))
        << "stuck at " << client.SettledScene();
    auto* view = client.Engine().FindObjectOfType<ConsoleView>();
    ASSERT_NE(view, nullptr) << "a development client draws its console";
    auto& console = console::DeveloperConsole::Of(client.Engine());
    EXPECT_FALSE(view->panel->ActiveSelf()) << "closed at first";

    auto press = [&](input::KeyCode k) {
        input::ScriptedInput().KeyDown(k).KeyUp(k);
        client.StepFrames(2);
    };
    press(input::KeyCode::BackQuote);
    ASSERT_TRUE(console.IsOpen());
    // The opening key's own character arrives as text too; it is not typed.
    input::ScriptedInput().Text("`connect 127.0.0.1");
    client.StepFrames(2);
    EXPECT_TRUE(view->panel->ActiveSelf());
    EXPECT_EQ(view->typing->GetText(), "> connect 127.0.0.1_");
    testsupport::WriteScreenshot("console_typing");

    press(input::KeyCode::Return);
    ASSERT_GE(console.Shown().size(), 2u);
    EXPECT_EQ(console.Shown()[console.Shown().size() - 2], "> connect 127.0.0.1");
    EXPECT_NE(console.Shown().back().find("connect"), std::string::npos) << "a missing port is an error, shown";
    EXPECT_EQ(view->typing->GetText(), "> _");
    EXPECT_NE(view->lines->GetText().find("> connect 127.0.0.1"), std::string::npos);
    testsupport::WriteScreenshot("console_error");

    press(input::KeyCode::BackQuote);
    EXPECT_FALSE(console.IsOpen());
    EXPECT_FALSE(view->panel->ActiveSelf());
}

}  // namespace
