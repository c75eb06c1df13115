/*
 * Turns the mouse position into a world point through the main camera, passing the depth as the z
 * of the screen point.
 */
#include "world/developer/PointerWorldPoint.h"

#include "platform/input/Input.h"
#include "platform/render/Camera.h"

std::optional<engine::Vector3> PointerWorldPoint(float depth) {
    const render::Camera* camera = render::Camera::Main();
    if (!camera) return std::nullopt;
    const engine::Vector2 p = input::Input::Current().MousePosition();
    return camera->ScreenToWorldPoint({p.x, p.y, depth});
}
