#pragma once
// One voter's avatar in a results frame or the skip area: the voter's colour and number, or
// "?" for an anonymous vote.
#include "platform/engine/Color.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

class HUDAvatarPlayerVoted : public engine::Component {
public:
    void Initialize(engine::Color color, int playerId);
    void SetSize(float iconSize, bool animate);

    engine::Ref<ui::Text> text;
    engine::Ref<render::SpriteRenderer> spriteRendererPlayerMask;
    engine::Ref<ui::Image> imagePlayerMask;
};
