#pragma once
// The on-screen button that opens the emote wheel.
#include "platform/engine/Component.h"

class EmoteMenuButton : public engine::Component {
public:
    void OnTriggerEmoteMenu();

protected:
    void OnCreate() override;
};
