#pragma once
// Press the transfer button once and wait while the gauge fills; a full gauge completes the step.
// Closing cancels the transfer.
#include "platform/audio/AudioSource.h"
#include "platform/engine/Ref.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "tasks/LocalTaskWidget.h"

class DataTransferTaskWidget : public LocalTaskWidget {
public:
    static constexpr const char* kLoop = "Sounds/SFX/SFX_DataTransferLoop";
    static constexpr const char* kCompletion = "_CompletionValue";

    float transferDuration = 5;
    engine::Ref<ui::Image> transferFill;
    bool isCompleted = false;
    bool isTransfering = false;
    float currentTransferTime = 0;
    engine::Ref<audio::AudioSource> transferDataSFX;
    engine::Ref<ui::Button> transferButton;  // bound to OnTriggerTransferData at setup

    virtual void OnTriggerTransferData();
    void TryKillTransferSFX();

protected:
    void OnSetup() override;
    void OnOpen() override;
    void OnClose() override;
    void OnUpdate() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void DrawGauge(float value);
    int buttonListener_ = -1;
};
