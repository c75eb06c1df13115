#pragma once
// The hint bubble beside the map button, shown a while after every round start; pressing the
// button closes it.
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/ui/Button.h"

class TooltipMessage;
struct GameRoundStartedEvent;

class HUDMapButtonTooltip : public engine::Component {
public:
    static constexpr float kDelay = 9;
    static constexpr float kShowSeconds = 5;
    static constexpr const char* kTipKey = "open_map_tip";

    engine::Ref<ui::Button> button;
    engine::Ref<TooltipMessage> tooltip;

    void OnButtonClick();

protected:
    void OnStart() override;
    void OnDestroy() override;

private:
    void OnRoundStart(const GameRoundStartedEvent& e);
    void ShowTip();
    bool listening_ = false;
    int clickListener_ = -1;
};
