#pragma once
// Candle lighting: strike the match along the matchbox within the slide window, then tap the
// candle to carry the burning match to its wick.
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Transform.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "tasks/slide/SlideTaskWidget.h"

class CandleSlideTaskWidget : public SlideTaskWidget {
public:
    engine::Ref<ui::Image> stickImage;
    engine::Ref<engine::GameObject> stickFire;
    engine::Ref<ui::Button> candleButton;
    engine::Ref<ui::Image> candleImage;
    engine::Ref<engine::Transform> candleFireTarget;
    engine::Ref<engine::GameObject> candleFire;
    bool isCandleFireActive = false;
    bool isWaitingToCandleFire = false;

    // The candle tapped (bound to the candle's click in the template).
    void OnTriggerButton() override;

protected:
    void OnSetup() override;
    void OnOpen() override;
    void OnClose() override;
    void OnCardSlideActive() override;
    void OnSlideSuccess() override;
    void OnFailSlide(bool wasToSlow) override;

private:
    void OnCandleFireCompleted();
    static void SetOutline(ui::Image* image, bool on);
    static void SetShown(engine::GameObject* g, bool shown);
};
