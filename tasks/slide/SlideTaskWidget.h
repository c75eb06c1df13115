#pragma once
// Base of the slide mini-games: times a swipe of its card along the track against a window of
// minTimeToSlide to maxTimeToSlide seconds; after a good swipe, OnTriggerButton (the mini-game's
// own button or logic) completes the task.
#include <string>

#include "platform/ui/Text.h"
#include "tasks/LocalTaskWidget.h"
#include "tasks/slide/HUDCardSlide.h"

class SlideTaskWidget : public LocalTaskWidget {
public:
    float minTimeToSlide = 0.1f;
    float maxTimeToSlide = 2;
    engine::Ref<HUDCardSlide> slideElement;
    engine::Ref<ui::Text> panelLabel;
    float slideStartTime = 0;
    float deltaTime = 0;
    bool wasComplete = false;

    // The final step after a good swipe.
    virtual void OnTriggerButton();

protected:
    void OnSetup() override;
    void OnOpen() override;
    void OnClose() override;
    void OnUpdate() override;
    void OnDestroy() override;

    virtual void OnCardSlideActive();
    virtual void OnCardSlideStart();
    virtual void OnSlideSuccess();
    virtual void OnFailSlide(bool wasToSlow);
    void SetPanelLabel(const std::string& message);

private:
    void CheckSlideTime();
    bool bound_ = false;
};
