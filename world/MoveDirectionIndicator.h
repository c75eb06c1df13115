#pragma once
// Arrows around a player's feet pointing where it moves: shown only for click-to-move or the
// on-screen joystick, fading in while there is a movement delta and out without one.
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace render {
class SpriteRenderer;
}

class MoveDirectionIndicator : public engine::Component {
public:
    float radius = 1.1f;
    bool isEnable = false;
    float currentAlpha = 0;
    std::vector<float> initialAlphas;
    std::vector<engine::Ref<render::SpriteRenderer>> spriteRenderers;

    void SetEnable(bool value) { isEnable = value; }
    // Each sprite at its remembered alpha times value.
    void SetAlpha(float value);

protected:
    void OnCreate() override;
    void OnUpdate() override;

private:
    void ShowSprites(bool shown);
};
