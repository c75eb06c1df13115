#pragma once
// The hide-and-seek round gauge: fills over the fixed 360 s round and is tinted along its
// gradient; in every other mode it hides itself.
#include <utility>
#include <vector>

#include "platform/engine/Color.h"
#include "platform/engine/Ref.h"
#include "platform/ui/Image.h"
#include "ui/UIComponent.h"

class UiHUDGameTimer : public UIComponent {
public:
    static constexpr float ROUND_SECONDS = 360.0f;

    void OnInit() override {}
    void Show(bool skipAnimation) override;
    void OnValueUpdate(float timeRemaining);
    // The gradient's colour at t in [0, 1], between its keys.
    engine::Color Evaluate(float t) const;

    engine::Ref<ui::Image> timerFill;
    // (time, colour) keys in ascending time.
    std::vector<std::pair<float, engine::Color>> colorGradient;

protected:
    void OnUpdate() override;
};
