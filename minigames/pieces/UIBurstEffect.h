#pragma once
// A one-shot flash on a UI image: each time its object is switched on, the image starts at its
// full alpha and fades out over `duration` (a drawn stand-in for a particle burst).
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Image.h"

class UIBurstEffect : public engine::Component {
public:
    float duration = 0.5f;
    float alpha = 1;

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::Ref<ui::Image> image_;
    tween::TweenPtr fade_;
};
