#pragma once
// A slot of the colour-key game: a groove that turns when its key locks in, and a red light that
// turns green.
#include "minigames/colorkeys/HUDColorKeys.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Vector3.h"
#include "platform/tween/Tween.h"

class HUDColorKeysSlot : public HUDColorKeys {
public:
    engine::Ref<engine::GameObject> background;
    engine::Ref<engine::GameObject> greenLight;
    engine::Ref<engine::GameObject> redLight;
    engine::Vector3 targetRotation;

    virtual void ResetSlot();
    virtual void UnlockGroove();

protected:
    void OnDisable() override;
    void KillTurn();

private:
    tween::TweenPtr turn_;
};
