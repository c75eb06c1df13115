#pragma once
// Turns its object every frame to the world rotation of a camera (the main camera when unset).
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/render/Camera.h"

class SpriteBillboard : public engine::Component {
public:
    engine::Ref<render::Camera> cameraBillboard;

protected:
    void OnUpdate() override;
};
