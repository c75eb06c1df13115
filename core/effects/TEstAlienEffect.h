#pragma once
// Developer test of the alien effect: key A plays it, key D resets it.
#include "core/animation/MaterialValueAnim.h"
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"

class TEstAlienEffect : public engine::Component {
public:
    engine::Ref<MaterialValueAnim> anim;
    engine::Ref<engine::GameObject> vfx;

protected:
    void OnUpdate() override;
};
