#pragma once
// A person at a client under test: frames run on the wall clock, as the program's do, so the
// client keeps pace with the stand-in servers; the only input is the window's event queue
// (pointer clicks on what is drawn, keys, typed text). The UI is drawn off screen, and each
// stage can be photographed.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <thread>

#include "core/App.h"
#include "core/TransformExtensions.h"
#include "frontend/FrontendPopups.h"
#include "platform/console/ConsoleInput.h"
#include "platform/engine/CurrentEngineScope.h"
#include "platform/engine/GameObject.h"
#include "platform/render/RenderSystem.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UISystem.h"
#include "tests/integration/ClientUnderTest.h"
#include "tests/support/BuildScreenshots.h"
#include "tests/support/WindowInputKit.h"

namespace itest {

class MenuPerson {
public:
    using Clock = std::chrono::steady_clock;

    MenuPerson(const std::string& domain, const std::string& gateway, const std::string& shotPrefix,
               bool development = false)
        : client_(Options(domain, gateway, development), {},
                  [](engine::Engine& e) {
                      render::RenderSettings settings;
                      settings.windowIfAvailable = false;
                      ui::UISystem::Install(e, settings);
                  }),
          kit_(client_.Engine()),
          prefix_(shotPrefix) {}

    // The developer console's key and typing, as the program's window has them.
    void AddConsoleKeys() { Engine().AddSystem(std::make_shared<console::ConsoleInput>(-1)); }

    ClientUnderTest& Client() { return client_; }
    testsupport::WindowInputKit& Kit() { return kit_; }
    engine::Engine& Engine() { return client_.Engine(); }

    template <class T>
    T* Find() {
        return Engine().FindObjectOfType<T>(true);
    }
    // The first shown widget of its type.
    template <class T>
    T* Shown() {
        for (T* w : Engine().FindObjectsOfType<T>())
            if (w->IsVisible()) return w;
        return nullptr;
    }

    // A frame of the person's client, then of whatever runs alongside it (another player's client).
    void Frame() {
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
        const auto now = Clock::now();
        // The wall time since the last frame, as the client's own loop passes it, so the game's clock
        // keeps up with the match server's; a frame longer than the engine takes at once (a third of
        // a second, on a loaded machine) is taken in several steps, up to a second.
        const float dt = std::chrono::duration<float>(now - last_).count();
        {
            engine::CurrentEngineScope current(&client_.Engine());
            constexpr float kLongest = 1.0f / 3.0f;
            float left = std::min(dt, 1.0f);
            do {
                client_.Engine().Step(std::min(left, kLongest));
                left -= kLongest;
            } while (left > 0);
        }
        if (alongside) alongside(dt);
        last_ = now;
    }
    std::function<void(float dt)> alongside;
    void RunFor(std::chrono::milliseconds span) {
        const auto end = Clock::now() + span;
        while (Clock::now() < end) Frame();
    }
    bool RunUntil(const std::function<bool()>& pred, std::chrono::milliseconds timeout) {
        const auto end = Clock::now() + timeout;
        while (!pred()) {
            if (Clock::now() > end) return false;
            Frame();
        }
        return true;
    }

    // The centre of a UI element in screen points.
    static engine::Vector2 Centre(engine::GameObject& g) {
        auto* rt = g.GetComponent<ui::RectTransform>();
        if (!rt) return {};
        auto c = rt->GetWorldCorners();
        return {(c[0].x + c[2].x) / 2, (c[0].y + c[2].y) / 2};
    }
    // Moves there, presses a frame later, releases a frame after that.
    void Click(engine::Vector2 at) {
        kit_.Move(at);
        Frame();
        kit_.Down(at);
        Frame();
        kit_.Up(at);
        Frame();
    }
    void Click(engine::GameObject& g) { Click(Centre(g)); }
    // Clicks the element of that name below root; false when there is none or it is not shown.
    bool ClickNamed(engine::GameObject& root, const std::string& name) {
        engine::Transform* t = TransformExtensions::FindRecursive(&root.GetTransform(), name);
        if (!t || !t->GetGameObject().ActiveInHierarchy()) return false;
        Click(t->GetGameObject());
        return true;
    }
    // Holds or lets go of a key (nothing when it already is so).
    void Key(const std::string& key, bool down) {
        bool& held = held_[key];
        if (held == down) return;
        held = down;
        down ? kit_.KeyDown(key) : kit_.KeyUp(key);
    }
    void ReleaseAll() {
        for (auto& [key, held] : held_)
            if (held) kit_.KeyUp(key), held = false;
    }
    void TapKey(const std::string& key) {
        Key(key, true);
        Frame();
        Frame();
        Key(key, false);
        Frame();
    }
    void Type(const std::string& text) {
        EXPECT_EQ(kit_.Window().Text(text), "");
        Frame();
    }
    void Shoot(const std::string& name) {
        Frame();
        std::string error;
        EXPECT_TRUE(render::RenderSystem::Screenshot(testsupport::BuildScreenshotPath(prefix_ + name + ".png"), &error))
            << error;
    }

    // The main menu, its first-start notice read and closed with its button.
    bool ReachMainMenu(std::string& error) {
        if (!kit_.Ready()) return (error = "no window event queue", false);
        if (!client_.ReachScene(App::kMainMenuScene, std::chrono::seconds(60)))
            return (error = "stuck at " + client_.SettledScene(), false);
        RunUntil([&] { return Shown<AlphaTestPopup>() != nullptr; }, std::chrono::seconds(5));
        if (AlphaTestPopup* notice = Shown<AlphaTestPopup>()) {
            RunFor(std::chrono::milliseconds(400));
            if (!ClickNamed(notice->GetGameObject(), "CloseButton"))
                return (error = "the notice has no close button", false);
            if (!RunUntil([&] { return Shown<AlphaTestPopup>() == nullptr; }, std::chrono::seconds(10)))
                return (error = "the notice stays open", false);
        }
        RunFor(std::chrono::milliseconds(300));
        return true;
    }

private:
    static ClientOptions Options(const std::string& domain, const std::string& gateway, bool development) {
        ClientOptions o = LoopbackOptions(domain, gateway);
        o.development = development;
        return o;
    }

    ClientUnderTest client_;
    testsupport::WindowInputKit kit_;
    std::string prefix_;
    std::map<std::string, bool> held_;
    Clock::time_point last_ = Clock::now();
};

}  // namespace itest
