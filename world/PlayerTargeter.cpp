/*
 * Keeps at most one character highlighted, the one under the pointer. Each update casts a ray and
 * compares the hit with the highlighter held, so highlights are rewritten only on a change.
 */
#include "world/PlayerTargeter.h"

#include "platform/engine/GameObject.h"
#include "platform/input/Input.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsLayers.h"
#include "platform/render/Camera.h"
#include "world/MeshHighlighter.h"

void PlayerTargeter::Drop() {
    if (auto* old = highlighted.Get()) old->OnClearHighlight();
    highlighted.Reset();
}

void PlayerTargeter::OnUpdate() {
    const render::Camera* camera = render::Camera::Main();
    // Without a camera the held highlight and the last hit stay as they are.
    if (!camera) return;
    const engine::Vector2 pointer = input::Input::Current().MousePosition();
    mRay = camera->ScreenPointToRay(pointer);
    hit = physics::Physics::RaycastFromScreen(*camera, pointer, kMaxDistance,
                                              physics::LayerMask::Bit(physics::layer::Player));
    if (!hit || !hit->collider) {
        Drop();
        return;
    }
    auto* target = hit->collider->GetGameObject().GetComponent<MeshHighlighter>();
    // Also ends here when both are null.
    if (target == highlighted.Get()) return;
    Drop();
    if (!target) return;
    target->OnHighlight();
    highlighted = target;
}
