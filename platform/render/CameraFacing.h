#pragma once
// Turns its object to the rotation of the engine's main camera, so the sprites and texts below
// it, which lie in their local XY plane, face that camera whatever the camera's angle: local +X
// is the screen's right, +Y its up and -Z toward the camera. It turns when enabled and every
// frame after the late updates (once cameras and parents have moved), so what moves or scales in
// its local XY plane moves on the screen. Without a main camera it keeps the rotation it has.
#include "platform/engine/Component.h"

namespace engine {
class Engine;
}

namespace render {

class Camera;

class CameraFacing : public engine::Component {
public:
    // Turns the object to `camera`'s rotation, the main camera's when nullptr; false without one.
    bool Face(const Camera* camera = nullptr);
    // Turns every enabled CameraFacing of the engine to its main camera.
    static void FaceAll(engine::Engine& engine);

protected:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace render
