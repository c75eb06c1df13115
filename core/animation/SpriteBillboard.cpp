/*
 * Copies the camera's rotation instead of aiming at its position, so the object stays parallel to
 * the view plane.
 */
#include "core/animation/SpriteBillboard.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"

void SpriteBillboard::OnUpdate() {
    render::Camera* camera = cameraBillboard ? cameraBillboard.Get() : render::Camera::Main();
    if (!camera) return;
    GetTransform().SetRotation(camera->GetTransform().Rotation());
}
