#pragma once
// Quits the application when its own button is clicked.
#include "platform/engine/Component.h"

class HUDExitApplicationButton : public engine::Component {
protected:
    void OnCreate() override;
};
