#pragma once
// A clickable element that counts a long press instead of a tap: one tap once a press has
// lasted requiredTime.
#include <functional>
#include <string>
#include <vector>

#include "platform/audio/AudioSource.h"
#include "tasks/click/HUDClickableElement.h"

class HUDClickAndHoldElement : public HUDClickableElement, public ui::IPointerExitHandler {
public:
    float requiredTime = 1.5f;
    std::string onHoldSFX;
    bool shouldAcumulateTime = false;
    std::vector<Callback> onStartHold;
    std::vector<Callback> onStopHold;

    bool isHolding = false;
    float timeCount = 0;
    engine::RoutineHandle holdRoutine;
    engine::Ref<audio::AudioSource> holdingAudioSource;

    void SetRequieredClicks(int value) override;
    void Hide(bool skipAnimation) override;
    // Stops the hold routine and the looping hold sound.
    virtual void StopSFXandCoroutine();

    void OnPointerDown(ui::PointerEventData& e) override;
    void OnPointerUp(ui::PointerEventData& e) override;
    void OnPointerExit(ui::PointerEventData& e) final;

protected:
    void OnInit() override;
    void OnDisable() override;
    void OnDestroy() override;
    virtual engine::Routine CheckHoldTime();

private:
    void StopHold();
};
