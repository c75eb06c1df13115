#pragma once
// Retired: only reports that it is still attached somewhere.
#include "platform/engine/Component.h"

class GhostMatHandler : public engine::Component {
protected:
    void OnCreate() override;
};
