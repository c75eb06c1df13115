/*
 * Polls two keys each frame to switch the effect on or off; the animation and the effect object
 * are each optional.
 */
#include "core/effects/TEstAlienEffect.h"

#include "platform/input/Input.h"

void TEstAlienEffect::OnUpdate() {
    const input::Input& in = input::Input::Current();
    if (in.GetKeyDown(input::KeyCode::A)) {
        if (anim) anim->UpdateValue();
        if (vfx) vfx->SetActive(true);
    }
    if (in.GetKeyDown(input::KeyCode::D)) {
        if (anim) anim->SetMaterialValues(0.0f);
        if (vfx) vfx->SetActive(false);
    }
}
