#pragma once
// The connect-wires repair: connect every left port of every panel to the right port of its
// colour; the power bar fills with each wire and the repair is held once all are in.
#include <vector>

#include "minigames/wires/HUDPortConnectionsGroup.h"
#include "platform/tween/Ease.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Slider.h"
#include "tasks/LocalTaskSabotageWidget.h"

class ConnectWiresTaskWidget : public LocalTaskSabotageWidget {
public:
    std::vector<engine::Ref<HUDPortConnectionsGroup>> portConnectionsGroups{2};
    engine::Ref<ui::Slider> powerSlider;
    tween::Ease sliderEaseMovement = tween::Ease::InCubic;
    int totalPorts = 0;
    int cablesConnected = 0;

    void HandleOnCableConnected();
    void CheckVictoryCondition();

protected:
    void OnSetup() override;
    void OnOpen() override;
    // Keeps the hold and the binding: closing reports no release.
    void OnClose() override {}
    void OnUpdate() override { LocalTaskSabotageWidget::OnUpdate(); }
    void OnDestroy() override;

private:
    void MoveBar(float to, float seconds);
    tween::TweenPtr bar_;
};
