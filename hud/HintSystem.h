#pragma once
// A tutorial: its steps shown one at a time, each until it is complete. The hint service starts
// it; it says itself whether it applies.
#include <vector>

#include "hud/HintStep.h"
#include "platform/engine/Ref.h"
#include "ui/UIComponent.h"

class HintSystem : public UIComponent {
public:
    void OnInit() override;
    void Show(bool skipAnimation) override;
    virtual void Skip();
    virtual bool ShouldShow() const { return false; }
    // Ends the tutorial without counting it as seen.
    void StartForceHide();
    int GetCurrentStepIndex() const { return currentStep; }
    HintStep* GetCurrentStep() const;
    bool IsRunning() const { return running_; }

    int32_t priority = 0;
    std::vector<engine::Ref<HintStep>> steps;
    int32_t currentStep = 0;

protected:
    virtual void OnCompleted() {}
    virtual void OnSkipped() {}
    void OnUpdate() override;
    void OnDestroy() override;

private:
    void ShowStep(int index);
    void End();
    bool running_ = false;
    bool advanceNextFrame_ = false;
};
