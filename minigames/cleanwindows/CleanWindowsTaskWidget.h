#pragma once
// Wipe every dirty pane with the cloth; a scrubbing sound loops while the pointer is held, and
// the last clean pane completes the step.
#include <string>
#include <vector>

#include "minigames/cleanwindows/HUDCleanableWindow.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/Ref.h"
#include "tasks/LocalTaskWidget.h"

class CleanWindowsTaskWidget : public LocalTaskWidget {
public:
    static constexpr const char* kSoundFolder = "Sounds/SFX/";

    std::vector<engine::Ref<HUDCleanableWindow>> windows;
    std::string startMovmentSound;  // looping, under "Sounds/SFX/"
    int completedWindows = 0;
    engine::Ref<audio::AudioSource> cleaningAudio;

    void StartSound();
    void StopSound();
    void CheckWindows();

protected:
    void OnSetup() override;
    void OnOpen() override;
    void OnClose() override;
    void OnUpdate() override;
    void OnDisable() override;
    void OnDestroy() override;
};
