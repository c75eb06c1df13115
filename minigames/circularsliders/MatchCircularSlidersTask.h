#pragma once
// Several knobs, each to be turned to a random mark; every knob locks on its mark and the apply
// button, active once all are locked, completes the step.
#include <string>
#include <vector>

#include "platform/engine/Ref.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "tasks/LocalTaskWidget.h"
#include "tasks/sliders/HUDCircularSlider.h"

struct CircularSliderMarkPair {
    engine::Ref<HUDCircularSlider> slider;
    std::vector<engine::Ref<ui::RectTransform>> targetMarks;
};

class MatchCircularSlidersTask : public LocalTaskWidget {
public:
    float minAngle = 0, maxAngle = 0;  // degrees
    float initialKnobAngle = 0;        // degrees; the knobs start at 360 - this
    std::vector<CircularSliderMarkPair> sliderMarkPairs;
    std::string onCompleteSound;
    engine::Ref<ui::Button> applyButton;
    std::vector<engine::Ref<HUDCircularSlider>> matchedSliders;

    void OnSliderValueReached(HUDCircularSlider& knob);
    void OnTriggerApply();

protected:
    void OnSetup() override;
    void OnOpen() override;
    void OnDestroy() override;

private:
    bool IsMatched(const HUDCircularSlider& knob) const;
    int applyListener_ = -1;
};
