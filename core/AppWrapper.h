#pragma once
// The one component of the first scene: it starts the application service.
#include "platform/engine/Component.h"

class AppWrapper : public engine::Component {
protected:
    void OnCreate() override;
};
