/*
 * Shows, fades and places the direction sprites from the input service's movement delta. OnCreate
 * fills spriteRenderers and initialAlphas side by side, and SetAlpha relies on equal indices in
 * both.
 */
#include "world/MoveDirectionIndicator.h"

#include <cmath>

#include "core/input/InputService.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/render/SpriteRenderer.h"

void MoveDirectionIndicator::OnCreate() {
    for (render::SpriteRenderer* r : GetGameObject().GetComponentsInChildren<render::SpriteRenderer>(true)) {
        spriteRenderers.emplace_back(r);
        initialAlphas.push_back(r->color.a);
    }
}

void MoveDirectionIndicator::ShowSprites(bool shown) {
    for (auto& ref : spriteRenderers)
        if (render::SpriteRenderer* r = ref.Get()) r->SetEnabled(shown);
}

void MoveDirectionIndicator::SetAlpha(float value) {
    for (size_t i = 0; i < spriteRenderers.size(); ++i)
        if (render::SpriteRenderer* r = spriteRenderers[i].Get()) r->color.a = initialAlphas[i] * value;
}

void MoveDirectionIndicator::OnUpdate() {
    InputService* input = InputService::HasInstance() ? InputService::Instance() : nullptr;
    // The joystick scheme counts only once a stick was handed over, as for the movement itself.
    const bool shown = isEnable && input && (input->ClickToMove() || (input->UseJoystic() && input->joystick));
    ShowSprites(shown);
    // While hidden the fade stands still, so it resumes from the same currentAlpha.
    if (!shown) return;
    const engine::Vector2 m = input->LastMovementDelta();
    const bool moving = m.x != 0 || m.y != 0;
    // Closes 15% of the gap per update, whatever the frame time: from 0 while moving it goes to
    // 0.15, then 0.2775.
    currentAlpha += ((moving ? 1.0f : 0.0f) - currentAlpha) * 0.15f;
    SetAlpha(currentAlpha);
    // Without a delta the position stays, so the sprites fade out where they last pointed.
    if (moving) {
        const float a = std::atan2(m.y, m.x);
        GetTransform().SetLocalPosition({std::cos(a) * radius, std::sin(a) * radius, 0});
    }
}
