// The one run with a real window: the client and the stand-ins that `make run` starts, on an X
// display of its own (Xvfb), driven by a real keyboard through xdotool. In a lobby, "D" held for
// two seconds walks the avatar to the right, and it stays where the walk ended. Screenshots of
// the display before and after go to the build folder's screenshots/. Skipped where Xvfb,
// xdotool or ImageMagick's import is missing.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>
#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/render/ImageFile.h"
#include "platform/render/RenderSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UISystem.h"
#include "tests/integration/ClientProcess.h"
#include "tests/integration/RefereedServices.h"
#include "tests/support/BuildScreenshots.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/TempDir.h"
#include "tests/support/UiTestKit.h"

namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

bool OnPath(const std::string& program) {
    const char* path = std::getenv("PATH");
    if (!path) return false;
    std::string all = path;
    for (size_t start = 0; start <= all.size();) {
        const size_t end = std::min(all.find(':', start), all.size());
        const std::filesystem::path candidate = std::filesystem::path(all.substr(start, end - start)) / program;
        if (access(candidate.c_str(), X_OK) == 0) return true;
        start = end + 1;
    }
    return false;
}

// Runs a program to its end (or kills it after the timeout); its exit status and output.
struct Ran {
    int status = -1;
    std::string output;
};
Ran RunProgram(const std::vector<std::string>& argv, std::chrono::milliseconds timeout = 20s) {
    testsupport::ChildProcess p(argv);
    const auto end = Clock::now() + timeout;
    while (Clock::now() < end && p.ReadLine(200ms)) {}
    while (Clock::now() < end && p.Running()) std::this_thread::sleep_for(20ms);
    Ran r;
    r.status = p.Stop();
    r.output = p.Output();
    return r;
}

bool Succeeded(const Ran& r) { return WIFEXITED(r.status) && WEXITSTATUS(r.status) == 0; }

// An X server of the test's own on the first free display number from 90.
class VirtualDisplay {
public:
    explicit VirtualDisplay(const std::string& screen = "1920x1080x24") {
        for (int n = 90 + int(getpid() % 40); n < 200; ++n) {
            const std::string socket = "/tmp/.X11-unix/X" + std::to_string(n);
            const std::string lock = "/tmp/.X" + std::to_string(n) + "-lock";
            struct stat st;
            if (stat(socket.c_str(), &st) == 0 || stat(lock.c_str(), &st) == 0) continue;
            name_ = ":" + std::to_string(n);
            server_ = std::make_unique<testsupport::ChildProcess>(
                std::vector<std::string>{"Xvfb", name_, "-screen", "0", screen, "-nolisten", "tcp"});
            const auto end = Clock::now() + 20s;
            while (Clock::now() < end && server_->Running() && stat(socket.c_str(), &st) != 0)
                std::this_thread::sleep_for(50ms);
            if (server_->Running() && stat(socket.c_str(), &st) == 0) return;
            server_.reset();
        }
        name_.clear();
    }
    bool Started() const { return !name_.empty(); }
    const std::string& Name() const { return name_; }

private:
    std::string name_;
    std::unique_ptr<testsupport::ChildProcess> server_;
};

// xdotool on the test's display.
Ran Xdotool(const VirtualDisplay& display, std::vector<std::string> args) {
    std::vector<std::string> argv{"env", "DISPLAY=" + display.Name(), "xdotool"};
    argv.insert(argv.end(), args.begin(), args.end());
    return RunProgram(argv);
}

std::optional<std::pair<float, float>> At(const itest::ClientProcess::Status& s) {
    float x = 0, z = 0;
    if (!s.count("at") || std::sscanf(s.at("at").c_str(), "%f,%f", &x, &z) != 2) return std::nullopt;
    return std::make_pair(x, z);
}

TEST(WindowedRun, HoldingDWalksTheAvatarAndItStays) {
    for (const char* tool : {"Xvfb", "xdotool", "import"})
        if (!OnPath(tool)) GTEST_SKIP() << tool << " is not installed (scripts/bootstrap installs it)";
    VirtualDisplay display;
    if (!display.Started()) GTEST_SKIP() << "Xvfb did not start";

    // What `make run` starts: the backend, the refereed match server with five stand-ins, the gateway.
    itest::RefereedServices services{CLIENT_SOURCE_DIR};
    standin::MatchRefereeHost::Options options;
    options.standins = 5;
    std::string error;
    ASSERT_TRUE(services.Start(options, error)) << error;
    testsupport::TempDir dir;
    itest::ClientProcess client(
        dir.Path() / "client",
        {"--scheme", "http", "--domain", services.backend.Domain(), "--gateway", services.GatewayAddress()},
        display.Name());
    ASSERT_TRUE(client.Started());
    auto waitFor = [&](const std::function<bool(const itest::ClientProcess::Status&)>& pred,
                       std::chrono::seconds timeout, const char* what) {
        const auto end = Clock::now() + timeout;
        while (!pred(client.Last())) {
            if (!client.Running()) {
                ADD_FAILURE() << what << ": the client ended\n" << client.Log();
                return false;
            }
            if (Clock::now() > end) {
                ADD_FAILURE() << what << ": timed out\n" << client.Log();
                return false;
            }
            std::this_thread::sleep_for(50ms);
        }
        return true;
    };
    ASSERT_TRUE(
        waitFor([](auto& s) { return s.count("scene") && s.at("scene") == "MainMenuScene"; }, 300s, "main menu"));
    client.Send("matchmake");  // set-up; from here on only the keyboard
    ASSERT_TRUE(
        waitFor([](auto& s) { return s.count("state") && s.at("state") == "1" && At(s); }, 300s, "in the lobby"));

    auto xdotool = [&](std::vector<std::string> args) { return Xdotool(display, std::move(args)); };
    const Ran found = xdotool({"search", "--sync", "--name", "Moltrane"});
    ASSERT_TRUE(Succeeded(found)) << found.output;
    const std::string window = found.output.substr(0, found.output.find('\n'));
    // Without a window manager the window takes the keyboard when told to.
    xdotool({"windowfocus", "--sync", window});
    xdotool({"mousemove", "--window", window, "960", "700"});
    auto shoot = [&](const char* name) {
        const std::string path = testsupport::BuildScreenshotPath(name);
        const Ran r = RunProgram({"env", "DISPLAY=" + display.Name(), "import", "-window", "root", path});
        EXPECT_TRUE(Succeeded(r)) << r.output;
    };
    // Where the avatar comes to rest: the same place in two readings half a second apart.
    auto restsAt = [&](const char* what) {
        std::optional<std::pair<float, float>> last;
        const bool rests = waitFor(
            [&](auto& s) {
                auto now = At(s);
                const bool same = now && last && std::fabs(now->first - last->first) < 0.05f &&
                                  std::fabs(now->second - last->second) < 0.05f;
                last = now;
                if (!same) return false;
                std::this_thread::sleep_for(500ms);
                auto later = At(client.Last());
                return later && std::fabs(later->first - last->first) < 0.05f &&
                       std::fabs(later->second - last->second) < 0.05f;
            },
            60s, what);
        return rests ? last : std::nullopt;
    };
    // The avatar has settled where the lobby put it.
    const auto start = restsAt("the avatar stands still");
    ASSERT_TRUE(start);
    shoot("windowed_run_1_before.png");

    ASSERT_TRUE(Succeeded(xdotool({"keydown", "--window", window, "d"})));
    const auto held = Clock::now() + 2s;
    while (Clock::now() < held && client.Running()) std::this_thread::sleep_for(20ms);
    ASSERT_TRUE(Succeeded(xdotool({"keyup", "--window", window, "d"})));
    // A loaded machine takes a while to handle the key-up and report it: the walk ends where the
    // avatar comes to rest.
    const auto released = restsAt("the avatar stops after the key-up");
    ASSERT_TRUE(released);
    EXPECT_GT(released->first - start->first, 1.0f) << "holding D walks to the right";

    // It stays: a second and a half later the avatar is where the walk ended (a snap-back would
    // undo it).
    const auto settle = Clock::now() + 1500ms;
    while (Clock::now() < settle && client.Running()) std::this_thread::sleep_for(50ms);
    const auto after = At(client.Last());
    ASSERT_TRUE(after);
    shoot("windowed_run_2_after.png");
    EXPECT_GT(after->first - start->first, 1.0f) << "the avatar did not snap back to where it began";
    EXPECT_LT(std::fabs(after->first - released->first), 1.0f) << "the avatar stayed where the walk ended";
    client.Send("quit");
}

// A client of the programs `make run` starts, with one stand-in, at the main menu in its own
// window on the display; xdotool drives that display.
class MenuWindow {
public:
    explicit MenuWindow(const VirtualDisplay& display) : display_(display) {}

    // Empty when the client shows the main menu in a window that xdotool found; else why not.
    std::string Open() {
        standin::MatchRefereeHost::Options options;
        options.standins = 1;
        std::string error;
        if (!services_.Start(options, error)) return error;
        client_ = std::make_unique<itest::ClientProcess>(
            dir_.Path() / "client",
            std::vector<std::string>{"--scheme", "http", "--domain", services_.backend.Domain(), "--gateway",
                                     services_.GatewayAddress()},
            display_.Name());
        if (!client_->Started()) return "the client did not start";
        const auto menuBy = Clock::now() + 300s;
        while (client_->Running() && Clock::now() < menuBy &&
               !(client_->Last().count("scene") && client_->Last().at("scene") == "MainMenuScene"))
            std::this_thread::sleep_for(50ms);
        if (!client_->Running()) return client_->Log();
        const Ran found = Xdotool({"search", "--sync", "--name", "Moltrane"});
        if (!Succeeded(found)) return found.output;
        window_ = found.output.substr(0, found.output.find('\n'));
        return "";
    }
    Ran Xdotool(std::vector<std::string> args) const { return ::Xdotool(display_, std::move(args)); }
    itest::ClientProcess& Client() { return *client_; }
    const std::string& Window() const { return window_; }

private:
    const VirtualDisplay& display_;
    itest::RefereedServices services_{CLIENT_SOURCE_DIR};
    testsupport::TempDir dir_;
    std::unique_ptr<itest::ClientProcess> client_;
    std::string window_;
};

// The window made smaller by the player: the frame is drawn at the window's size with the UI
// scaled to it, and a click lands where the button is seen. The header's Quit button, at the
// top-right corner of a 1280 x 720 window, ends the client.
TEST(WindowedRun, AResizedWindowTakesClicksWhereItsButtonsAreSeen) {
    for (const char* tool : {"Xvfb", "xdotool", "import"})
        if (!OnPath(tool)) GTEST_SKIP() << tool << " is not installed (scripts/bootstrap installs it)";
    VirtualDisplay display;
    if (!display.Started()) GTEST_SKIP() << "Xvfb did not start";
    MenuWindow menu(display);
    const std::string failure = menu.Open();
    ASSERT_EQ(failure, "");
    itest::ClientProcess& client = menu.Client();
    const std::string& window = menu.Window();
    auto xdotool = [&](std::vector<std::string> args) { return menu.Xdotool(std::move(args)); };
    xdotool({"windowfocus", "--sync", window});
    xdotool({"key", "--window", window, "Escape"});  // the notice every run opens with
    ASSERT_TRUE(Succeeded(xdotool({"windowsize", "--sync", window, "1280", "720"})));
    const Ran shot = RunProgram({"env", "DISPLAY=" + display.Name(), "import", "-window", window,
                                 testsupport::BuildScreenshotPath("windowed_run_resized_1280x720.png")});
    EXPECT_TRUE(Succeeded(shot)) << shot.output;
    ASSERT_TRUE(client.Running());
    // Clicked again until the client ends: the first click may come before the resized frame.
    const auto quitBy = Clock::now() + 60s;
    while (client.Running() && Clock::now() < quitBy) {
        xdotool({"mousemove", "--window", window, "1216", "40"});
        xdotool({"click", "1"});
        const auto gone = Clock::now() + 3s;
        while (client.Running() && Clock::now() < gone) std::this_thread::sleep_for(50ms);
    }
    EXPECT_FALSE(client.Running()) << "the click on Quit missed it\n" << client.Log();
    if (client.Running()) client.Send("quit");
}

// On a display smaller than the window's default the window opens to fit it, and a click lands
// on the button seen there.
TEST(WindowedRun, OnASmallDisplayTheWindowFitsAndTakesClicks) {
    for (const char* tool : {"Xvfb", "xdotool", "import"})
        if (!OnPath(tool)) GTEST_SKIP() << tool << " is not installed (scripts/bootstrap installs it)";
    VirtualDisplay display("1280x720x24");
    if (!display.Started()) GTEST_SKIP() << "Xvfb did not start";
    MenuWindow menu(display);
    const std::string failure = menu.Open();
    ASSERT_EQ(failure, "");
    itest::ClientProcess& client = menu.Client();
    const std::string& window = menu.Window();
    auto xdotool = [&](std::vector<std::string> args) { return menu.Xdotool(std::move(args)); };
    const Ran geometry = xdotool({"getwindowgeometry", window});
    int w = 0, h = 0;
    const size_t at = geometry.output.find("Geometry: ");
    ASSERT_NE(at, std::string::npos) << geometry.output;
    ASSERT_EQ(std::sscanf(geometry.output.c_str() + at, "Geometry: %dx%d", &w, &h), 2) << geometry.output;
    EXPECT_LE(w, 1280);
    EXPECT_LE(h, 720);
    EXPECT_NEAR(float(w) / float(h), 16.0f / 9.0f, 0.02f) << "the window keeps its shape";
    xdotool({"windowfocus", "--sync", window});
    xdotool({"key", "--window", window, "Escape"});  // the notice every run opens with
    // Quit, at the top right of the header, seen at this size.
    const auto quitBy = Clock::now() + 60s;
    while (client.Running() && Clock::now() < quitBy) {
        xdotool({"mousemove", "--window", window, std::to_string(w - 64), "40"});
        xdotool({"click", "1"});
        const auto gone = Clock::now() + 3s;
        while (client.Running() && Clock::now() < gone) std::this_thread::sleep_for(50ms);
    }
    EXPECT_FALSE(client.Running()) << "the click on Quit missed it\n" << client.Log();
    if (client.Running()) client.Send("quit");
}

// A whole core round in the program's own window, by the mouse and keyboard of the display only:
// PLAY and the matchmaking option on the menu, START in the lobby, the round played to its end
// by the stand-ins (the person is crew), the result screen and its PLAY AGAIN back to the lobby.
// The buttons are clicked where the window shows them: their places on the 1920 x 1080 layout,
// scaled to the window.
TEST(WindowedRun, ACoreRoundByMouseAndKeysEndsOnTheResultAndReturnsToTheLobby) {
    for (const char* tool : {"Xvfb", "xdotool", "import"})
        if (!OnPath(tool)) GTEST_SKIP() << tool << " is not installed (scripts/bootstrap installs it)";
    VirtualDisplay display;
    if (!display.Started()) GTEST_SKIP() << "Xvfb did not start";
    itest::RefereedServices services{CLIENT_SOURCE_DIR};
    standin::MatchRefereeHost::Options options;
    options.standins = 5;
    options.seed = 1;  // the person is crew
    options.rules.requiredPlayers = 6;
    options.rules.taskCount = 2;
    options.rules.murderCooldown = 10;
    options.rules.discussionDuration = 5;
    options.rules.voteDuration = 15;
    std::string error;
    ASSERT_TRUE(services.Start(options, error)) << error;
    testsupport::TempDir dir;
    itest::ClientProcess client(
        dir.Path() / "client",
        {"--scheme", "http", "--domain", services.backend.Domain(), "--gateway", services.GatewayAddress()},
        display.Name());
    ASSERT_TRUE(client.Started());
    auto status = [&](const char* key) {
        const auto s = client.Last();
        return s.count(key) ? s.at(key) : std::string();
    };
    auto waitFor = [&](const std::function<bool()>& pred, std::chrono::seconds timeout) {
        const auto end = Clock::now() + timeout;
        while (!pred() && client.Running() && Clock::now() < end) std::this_thread::sleep_for(50ms);
        return pred();
    };
    ASSERT_TRUE(waitFor([&] { return status("scene") == "MainMenuScene"; }, 300s)) << client.Log();

    auto xdotool = [&](std::vector<std::string> args) { return Xdotool(display, std::move(args)); };
    const Ran found = xdotool({"search", "--sync", "--name", "Moltrane"});
    ASSERT_TRUE(Succeeded(found)) << found.output;
    const std::string window = found.output.substr(0, found.output.find('\n'));
    const Ran geometry = xdotool({"getwindowgeometry", window});
    int w = 0, h = 0;
    const size_t at = geometry.output.find("Geometry: ");
    ASSERT_NE(at, std::string::npos) << geometry.output;
    ASSERT_EQ(std::sscanf(geometry.output.c_str() + at, "Geometry: %dx%d", &w, &h), 2) << geometry.output;
    const float scale = std::min(float(w) / 1920, float(h) / 1080);
    // A point of the layout, from an anchor (0..1 of the window, y up) and an offset in layout
    // units (y up), clicked in window pixels (y down).
    auto click = [&](float ax, float ay, float dx, float dy) {
        const int x = int(ax * float(w) + dx * scale), y = int(float(h) - (ay * float(h) + dy * scale));
        xdotool({"mousemove", "--window", window, std::to_string(x), std::to_string(y)});
        xdotool({"click", "1"});
    };
    auto shoot = [&](const char* name) {
        const Ran r = RunProgram(
            {"env", "DISPLAY=" + display.Name(), "import", "-window", "root", testsupport::BuildScreenshotPath(name)});
        EXPECT_TRUE(Succeeded(r)) << r.output;
    };
    xdotool({"windowfocus", "--sync", window});
    xdotool({"key", "--window", window, "Escape"});  // the notice every run opens with

    // PLAY (bottom right), then the popup's matchmaking option (left of its centre); clicked again
    // while no lobby comes (a click before the frame that shows the button is lost).
    const auto lobbyBy = Clock::now() + 120s;
    while (status("state") != "1" && client.Running() && Clock::now() < lobbyBy) {
        click(1, 0, -250, 110);
        std::this_thread::sleep_for(1500ms);
        click(0.5f, 0.5f, -190, 100);
        waitFor([&] { return status("state") == "1"; }, 10s);
    }
    ASSERT_EQ(status("state"), "1") << "PLAY and the matchmaking option lead to a lobby\n" << client.Log();
    ASSERT_TRUE(waitFor([&] { return services.host.Players().size() == 6u && status("scene") == "GameScene"; }, 60s))
        << "the stand-ins join the lobby";
    shoot("windowed_round_1_lobby.png");

    // START (bottom centre), for the leader.
    const auto startBy = Clock::now() + 60s;
    while (status("state") == "1" && client.Running() && Clock::now() < startBy) {
        click(0.5f, 0, 0, 110);
        waitFor([&] { return status("state") != "1"; }, 3s);
    }
    ASSERT_NE(status("state"), "1") << "START starts the round\n" << client.Log();
    ASSERT_TRUE(waitFor([&] { return status("role") != "0" && !status("role").empty(); }, 30s)) << "a role";
    EXPECT_EQ(status("role"), "2") << "the seed makes the person crew";

    // The stand-ins play the round to a win; the result screen, then PLAY AGAIN (left of centre at
    // the bottom) back to the lobby.
    ASSERT_TRUE(waitFor([&] { return status("result") == "1"; }, 400s)) << "the round ends\n" << client.Log();
    shoot("windowed_round_2_result.png");
    click(0.5f, 0, -200, 80);
    ASSERT_TRUE(waitFor([&] { return status("result") == "0" && status("state") == "1"; }, 60s))
        << "back in the lobby\n"
        << client.Log();
    EXPECT_EQ(services.host.State(), standin::MatchReferee::State::Lobby);
    shoot("windowed_round_3_back_in_lobby.png");
    client.Send("quit");
}

}  // namespace

// A frame that changes in a small box is copied to the window only there: the window then shows
// the change, and nothing of the frame before (a box taken upside down, or too small, would leave
// the old square or miss the new one). The square moves a little near the window's top-left
// corner, far from the middle row.
TEST(WindowedRun, AFrameChangedInPartShowsTheChangeAndLeavesNothingStale) {
    for (const char* tool : {"Xvfb", "xdotool", "import"})
        if (!OnPath(tool)) GTEST_SKIP() << tool << " is not installed (scripts/bootstrap installs it)";
    VirtualDisplay display("640x480x24");
    if (!display.Started()) GTEST_SKIP() << "Xvfb did not start";
    ASSERT_EQ(setenv("DISPLAY", display.Name().c_str(), 1), 0);
#if defined(__SANITIZE_ADDRESS__)
    // SDL's D-Bus connection and the GLX driver (unloaded at exit) keep allocations for good.
    __lsan_disable();
#endif
    engine::Engine e;
    render::RenderSettings settings;
    settings.width = 320;
    settings.height = 200;
    settings.title = "Shown in part";
    ui::UISystem::Install(e, settings);
    render::RenderSystem* rs = render::RenderSystem::Of(e);
    ui::Canvas* canvas = testsupport::MakeCanvas(e);
    testsupport::MakeImage(canvas->GetTransform(), "Back", 0, 0, 320, 200, engine::Color::Blue());
    // Columns 10..50, rows 10..50 from the top.
    ui::Image* square = testsupport::MakeImage(canvas->GetTransform(), "Square", 10, 150, 40, 40, engine::Color::Red());
    for (int i = 0; i < 3; ++i) e.Step(1.0f / 60);
    ASSERT_TRUE(rs && rs->HasWindow()) << "no window on " << display.Name();
    const Ran found =
        RunProgram({"env", "DISPLAY=" + display.Name(), "xdotool", "search", "--sync", "--name", "Shown in part"});
    ASSERT_TRUE(Succeeded(found)) << found.output;
    const std::string window = found.output.substr(0, found.output.find('\n'));
    // The window's pixels as the X server holds them, row 0 at the top (read from a file of this
    // run's own, then kept among the screenshots).
    testsupport::TempDir shots;
    auto shown = [&](const char* name) {
        // The frames drawn so far on the window first.
        rs->Finish();
        const std::string path = shots.File(name);
        const Ran r = RunProgram({"env", "DISPLAY=" + display.Name(), "import", "-window", window, path});
        EXPECT_TRUE(Succeeded(r)) << r.output;
        std::string error;
        auto image = render::ImageFile::Load(path, &error);
        EXPECT_TRUE(image) << error;
        std::error_code ignored;
        std::filesystem::copy_file(path, testsupport::BuildScreenshotPath(name),
                                   std::filesystem::copy_options::overwrite_existing, ignored);
        return image ? *image : render::Texture();
    };
    const render::Pixel red{255, 0, 0, 255}, blue{0, 0, 255, 255};
    const render::Texture before = shown("windowed_part_1_before.png");
    ASSERT_EQ(before.Width(), 320);
    ASSERT_EQ(before.Height(), 200);
    EXPECT_EQ(before.At(20, 15), red);
    EXPECT_EQ(before.At(70, 55), blue);

    // Now columns 40..80, rows 20..60.
    square->GetComponent<ui::RectTransform>()->SetAnchoredPosition({40, 140});
    const int64_t drawn = rs->FramesDrawn();
    while (rs->FramesDrawn() < drawn + 3) e.Step(1.0f / 60);
    const render::Texture after = shown("windowed_part_2_after.png");
    ASSERT_EQ(after.Width(), 320);
    EXPECT_EQ(after.At(20, 15), blue) << "nothing left where only the square was";
    EXPECT_EQ(after.At(70, 55), red) << "the square where it went";
    EXPECT_EQ(after.At(45, 30), red) << "where both overlap";
    EXPECT_EQ(after.At(300, 190), blue);
}
