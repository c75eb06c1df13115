/*
 * Performs the client's command-line chores from the engine loop. On each frame OnUpdate makes any
 * pending host calls, reads standard input if asked to, advances the screenshot countdown and
 * checks the frame limit. Host calls from both sources go through HostBridge and need an App
 * object, which is searched for and never created here. Scene lines are printed from an event
 * listener, separately from the frame work.
 */
#include "app/ClientDirector.h"

#include <poll.h>
#include <unistd.h>

#include <cstdio>

#include "app/HostBridge.h"
#include "core/App.h"
#include "core/EventManager.h"
#include "core/Logger.h"
#include "platform/engine/Engine.h"
#include "platform/render/RenderSystem.h"
#include "ui/TransitionManager.h"

namespace {
// Frames drawn after the named scene is shown and the transition is over, before the shot.
constexpr int kSettleFrames = 10;
// A host line longer than this is dropped (a user record is far smaller).
constexpr size_t kMaxHostLine = 2u << 20;
}  // namespace

void ClientDirector::OnCreate() {
    if (EventManager* bus = EventManager::Instance()) {
        bus->AddListener(this, &ClientDirector::OnSceneLoaded);
        listening_ = true;
    }
}

void ClientDirector::OnDestroy() {
    if (listening_ && Singleton<EventManager>::HasInstance()) {
        if (EventManager* bus = EventManager::Instance()) bus->RemoveListener(this, &ClientDirector::OnSceneLoaded);
    }
    listening_ = false;
}

void ClientDirector::OnSceneLoaded(const SceneLoadedEvent& e) {
    if (!sinceStart) return;
    std::printf("scene=%s ms=%.0f\n", e.name.c_str(), sinceStart() * 1000.0);
    std::fflush(stdout);
}

void ClientDirector::OnUpdate() {
    ++frames_;
    ApplyHostCalls();
    if (options.hostStdin && stdinOpen_) PollStdin();

    if (!options.screenshotScene.empty() && !*screenshotWritten) {
        // Found, not created: the application decides when the transition manager comes alive.
        TransitionManager* t = GetEngine().FindObjectOfType<TransitionManager>(true);
        const bool shown = t && !t->IsTransitionRunning() && t->GetCurrentSceneName() == options.screenshotScene;
        if (!shown) {
            // The value -1 means no countdown. The first frame that shows the scene sets 10, the
            // next ones count 9, 8 and so on, and the tenth after it reaches 0 and writes the
            // file. A transition or another scene in between starts the count afresh.
            settleFrames_ = -1;
        } else if (settleFrames_ < 0) {
            settleFrames_ = kSettleFrames;
        } else if (--settleFrames_ <= 0) {
            WriteScreenshot();
            if (options.headless) GetEngine().RequestQuit();
        }
    }
    // Tested last, so a screenshot due on the final frame is still taken. A limit of 0 means none.
    if (options.frames > 0 && frames_ >= options.frames) GetEngine().RequestQuit();
}

bool ClientDirector::WriteScreenshot() {
    if (options.screenshot.empty() || *screenshotWritten) return false;
    render::RenderSystem* renderer = render::RenderSystem::Of(GetEngine());
    // This text stands for the case where no renderer exists; a failing capture is given the
    // string to fill with its own reason.
    std::string error = "no renderer";
    if (renderer && renderer->CaptureScreenshot(GetEngine(), options.screenshot, &error)) {
        *screenshotWritten = true;
        std::printf("screenshot=%s\n", options.screenshot.c_str());
        std::fflush(stdout);
        return true;
    }
    Logger::Error("Unable to write the screenshot {0}: {1}", options.screenshot, error);
    return false;
}

void ClientDirector::ApplyHostCalls() {
    if (hostCallsDone_) return;
    App* app = GetEngine().FindObjectOfType<App>(true);
    if (!app || !app->HasInitialized()) return;
    // Set before the calls are made, so each entry is tried once. One that fails is logged and the
    // rest still run.
    hostCallsDone_ = true;
    for (const auto& [entry, argument] : options.hostCalls) {
        engine::Status status = HostBridge::Call(*app, entry, argument);
        if (!status) Logger::Error("Host call {0} failed: {1}", entry, status.Error());
    }
}

void ClientDirector::PollStdin() {
    pollfd fd{STDIN_FILENO, POLLIN, 0};
    char chunk[4096];
    // The zero timeout keeps the frame from waiting for input. POLLHUP is accepted as well, so a
    // closed pipe reaches read(), whose 0 ends the polling for good.
    while (::poll(&fd, 1, 0) > 0 && (fd.revents & (POLLIN | POLLHUP))) {
        const ssize_t n = ::read(STDIN_FILENO, chunk, sizeof chunk);
        if (n <= 0) {
            stdinOpen_ = false;
            break;
        }
        stdinBuffer_.append(chunk, static_cast<size_t>(n));
        // The limit of 2,097,152 bytes applies to a buffer with no line end in it; several
        // complete lines may together exceed it.
        if (stdinBuffer_.size() > kMaxHostLine && stdinBuffer_.find('\n') == std::string::npos) {
            Logger::Error("A host line longer than {0} bytes was dropped", kMaxHostLine);
            stdinBuffer_.clear();
        }
    }
    App* app = GetEngine().FindObjectOfType<App>(true);
    size_t newline;
    // Until an App exists the lines stay in the buffer for a later poll.
    while (app && (newline = stdinBuffer_.find('\n')) != std::string::npos) {
        std::string line = stdinBuffer_.substr(0, newline);
        stdinBuffer_.erase(0, newline + 1);
        if (line.empty()) continue;
        engine::Status status = HostBridge::CallLine(*app, line);
        if (!status) Logger::Error("Host call failed: {0}", status.Error());
    }
}
