#pragma once
// Runs the client's own chores on the loop: the host-bridge calls of the command line (and of
// standard input), the frame limit, the screenshot of a named scene, and a line per scene shown.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "app/CommandLine.h"
#include "core/SceneLoadedEvent.h"
#include "platform/engine/Component.h"

class ClientDirector : public engine::Component {
public:
    ClientOptions options;
    // Seconds since the process started, for the scene lines.
    std::function<double()> sinceStart;

    // Set once the screenshot file is written; shared so it can be read after the engine is gone.
    std::shared_ptr<bool> screenshotWritten = std::make_shared<bool>(false);

    int FramesRun() const { return frames_; }
    // Writes the screenshot file now; false (logged) when it cannot.
    bool WriteScreenshot();

protected:
    void OnCreate() override;
    void OnUpdate() override;
    void OnDestroy() override;

private:
    void OnSceneLoaded(const SceneLoadedEvent& e);
    void ApplyHostCalls();
    void PollStdin();

    int frames_ = 0;
    bool hostCallsDone_ = false;
    int settleFrames_ = -1;
    std::string stdinBuffer_;
    bool stdinOpen_ = true;
    bool listening_ = false;
};
