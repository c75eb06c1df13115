#pragma once
// The layout every hold-button mini-game shares: the bar and the hold button wired to the widget.
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Vector2.h"
#include "tasks/TaskPanel.h"
#include "ui/Layout.h"
#include "tasks/hold/HoldMaskedBar.h"
#include "tasks/pieces/TaskPointerRelay.h"
#include "ui/tweens/AlphaBreathingAnimation.h"

namespace HoldLayout {

// The bar ("ProgressBar", filled from the left) and the hold button ("Button") with its
// breathing highlight ("ButtonHigthLigth") behind it; the press and release reach the widget.
// A masked bar shows through a capsule window (HoldMaskedBar).
template <class W>
W* Build(engine::GameObject& root, ui::RectTransform& panel, engine::Vector2 barAt, engine::Vector2 buttonAt,
         float barWidth = 600, const char* label = "minigame_button_hold", bool masked = false) {
    using namespace layout;
    using namespace taskpanel;
    FilledRect(panel, "ProgressBarBackground", barAt, {barWidth + 20, 60}, {0.08f, 0.09f, 0.12f, 1});
    HoldMaskedBar::Parts maskedBar;
    if (masked) {
        maskedBar = HoldMaskedBar::Build(panel, barAt, {barWidth, 44});
    } else {
        ui::Image& bar = FilledRect(panel, "ProgressBar", barAt, {barWidth, 44}, engine::Color::White());
        bar.type = ui::Image::Type::Filled;
        bar.fillMethod = ui::Image::FillMethod::Horizontal;
        bar.fillOrigin = ui::Image::OriginLeft;
    }
    ui::Image& glow = FilledRect(panel, "ButtonHigthLigth", buttonAt, {250, 250}, {1, 1, 0.6f, 0.4f});
    glow.raycastTarget = false;
    auto* breathing = glow.GetGameObject().AddComponent<AlphaBreathingAnimation>();
    breathing->minValue = 0.1f;
    breathing->maxValue = 0.5f;
    breathing->beatSpeed = 0.8f;
    ui::Button& button = PanelButton(panel, "Button", buttonAt, {200, 200}, {0.8f, 0.25f, 0.2f, 1}, label);
    auto* w = root.AddComponent<W>();
    auto* relay = button.GetGameObject().AddComponent<TaskPointerRelay>();
    engine::Ref<W> widget(w);
    relay->onPress = [widget] {
        if (auto* h = widget.Get()) h->OnTriggerStartHold();
    };
    relay->onRelease = [widget] {
        if (auto* h = widget.Get()) h->OnTriggerStopHold(true);
    };
    w->fillStartColor = {0.85f, 0.3f, 0.2f, 1};
    w->fillEndColor = {0.3f, 0.85f, 0.35f, 1};
    if (masked) {
        w->haveMaskedProgresBar = true;
        w->maskDisplacement = maskedBar.displacement;
    }
    return w;
}

}  // namespace HoldLayout
