#pragma once
// Drops its sprite from above (along its own up) onto its resting place and calls back when it
// lands.
#include <functional>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Vector3.h"
#include "platform/tween/Tween.h"

class SpriteDisplacer : public engine::Component {
public:
    // How far above its resting place the fall starts, in world units along its up, and how long
    // it takes.
    float fallHeight = 3;
    float fallSeconds = 0.55f;

    void PlayFall(std::function<void()> onLanded);
    bool IsFalling() const { return fall_ != nullptr; }

protected:
    void OnDisable() override;

private:
    tween::TweenPtr fall_;
    engine::Vector3 rest_{};
    bool restKnown_ = false;
};
