/*
 * Paints a voter's colour on whichever mask is present, sprite or UI image, writes the number, and
 * sizes the icon, with an optional pop-in.
 */
#include "hud/HUDAvatarPlayerVoted.h"

#include <string>

#include "platform/engine/GameObject.h"
#include "platform/tween/TransformTweens.h"

void HUDAvatarPlayerVoted::Initialize(engine::Color color, int playerId) {
    if (auto* s = spriteRendererPlayerMask.Get()) s->color = color;
    if (auto* i = imagePlayerMask.Get()) i->color = color;
    // Negative ids mean an anonymous vote; 0 is a real number and shows as 0.
    if (auto* t = text.Get()) t->SetText(playerId < 0 ? "?" : std::to_string(playerId));
}

void HUDAvatarPlayerVoted::SetSize(float iconSize, bool animate) {
    if (animate) {
        auto grow = tween::LocalScale(&GetTransform(), iconSize, 0.35f);
        grow->From(0.0f).SetEase(tween::Ease::OutBack);
        return;
    }
    GetTransform().SetLocalScale({iconSize, iconSize, iconSize});
}
