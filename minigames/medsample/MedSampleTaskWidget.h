/*
 * Declares the widget that carries the task from the first press to the found tube. Its progress
 * lives in three fields that change together: currentState for the row as a whole, isWaiting for
 * the running wait and anomalyIndex for the picked tube. The overridden lifecycle methods and the
 * two press handlers move them on, while the tubes themselves are only told which state to show.
 */
#pragma once
// A task in two visits: the test button fills the tubes and starts the step's timed wait; once
// the wait is over one tube shows as anomalous and pressing it completes the step.
#include <vector>

#include "minigames/pieces/HUDMedSample.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Routine.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "tasks/LocalTaskWidget.h"

class MedSampleTaskWidget : public LocalTaskWidget {
public:
    static constexpr const char* PRESS_TO_START = "minigame_med_sample_start";
    static constexpr const char* COME_BACK_LATER = "minigame_med_sample_come_back";
    static constexpr const char* SELECT_ANOMALY = "minigame_med_sample_select";
    static constexpr const char* TEST_COLOR = "#FF9600";
    static constexpr const char* ANOMALY_COLOR = "#FF00CA";
    static constexpr const char* kSuccessSound = "Sounds/SFX/SFX_KeypadSuccess";
    static constexpr const char* kWrongSound = "Sounds/SFX/SFX_KeypadInput";
    static constexpr const char* kFillSound = "Sounds/SFX/SFX_MinigameRocketPowerEmptyLoop";

    engine::Ref<ui::Text> stateEntry;
    engine::Ref<engine::GameObject> selectedPlant;
    // Parallel to samplesButton: a pressed button's index is compared with an anomalyIndex drawn
    // from this list, so both need the same order.
    std::vector<engine::Ref<HUDMedSample>> samples;
    std::vector<engine::Ref<ui::Button>> samplesButton;
    engine::Ref<ui::Button> testButton;
    // Cleared at the first opening and not set again, so reopening this instance keeps its
    // progress.
    bool isFirstTime = true;
    HUDMedSampleFlags currentState = HUDMedSampleFlags::Empty;
    engine::RoutineHandle fillCoroutine;
    // -1 while no tube is picked.
    int anomalyIndex = -1;
    // True from the press of the test button until the pick is attempted.
    bool isWaiting = false;

    void OnTriggerFillSamples();
    void OnAnomalySampleSelected(int index);
    void SetButtonState(bool on);
    void SetAllSampleState(HUDMedSampleFlags flag);
    void TryKillFillSampleCoroutine();

protected:
    void OnSetup() override;
    void OnOpen() override;
    void OnClose() override;
    void OnUpdate() override;
    void OnDestroy() override;

private:
    void OnFirstTimeOpened();
    void SetSampleStateByTaskState();
    void CheckReadiness();
    void ShowSelectAnomaly();
    void SetAnomalySample();
    void OnAnomalySampleFound();
    void UpdateFontMaterial();
    void MarkSample(int index, HUDMedSampleFlags flag);
    engine::Routine PlayFillAllSample();
    std::vector<int> buttonListeners_;
};
