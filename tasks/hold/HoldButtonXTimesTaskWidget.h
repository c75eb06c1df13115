#pragma once
// The hold game repeated timesToFill times to fuel a rocket: each fill closes one clamp and moves
// the colours to the next level; the last makes the rocket shake and fly out, and only then the
// task completes.
#include <cstdint>
#include <vector>

#include "platform/tween/Sequence.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Text.h"
#include "tasks/hold/HUDRocketConnection.h"
#include "tasks/hold/HoldButtonTaskWidget.h"

class HoldButtonXTimesTaskWidget : public HoldButtonTaskWidget {
public:
    static constexpr const char* kCompletionValue = "_CompletionValue";

    uint8_t timesToFill = 1;
    engine::Ref<ui::Image> timesFilledImage;
    engine::Ref<ui::Image> powerIconImage;
    engine::Ref<ui::CanvasGroup> rocketImage;
    engine::Ref<ui::Text> timesRemaningText;
    std::vector<engine::Ref<HUDRocketConnection>> connections;
    std::vector<engine::Color> fillColorPerLevel;
    engine::Ref<ui::RectTransform> fireVFX;

    tween::SequencePtr flyOutSequence;
    engine::Ref<ui::RectTransform> rocketRectTransform;
    uint8_t timesFilled = 0;

    // The launch: shake, fly out, fade, then the completion.
    void FlyOut();

protected:
    void OnSetup() override;
    void OnOpen() override;
    void ResetTaskView() override;
    void FillCompleted() override;
    void OnProgressValueChange(bool increaseValue) override;
    virtual void PlaySectionCompleted();
    virtual void SetFilledTimes(uint8_t timesFilledValue);

    void SetColor();

private:
    void SetFlameHeight(float height);
    void SetCompletion(float value);
    void WriteRemaining();
};
