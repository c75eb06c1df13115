#pragma once
// A coloured marker on the grimoire, faded out when the key of its colour goes in.
#include "minigames/pieces/ColorCode.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Image.h"

class HUDGrimoireKey;

class HUDGrimoireMarker : public engine::Component {
public:
    ColorCode colorCode = ColorCode::Blue;
    engine::Ref<ui::Image> renderer;
    tween::TweenPtr fadeOutTween;

    ColorCode GetColorCode() const { return colorCode; }
    bool MatchesKey(const HUDGrimoireKey& key) const;
    void FadeOut();
    void TryKillFadeOut();
    void ResetMarker();

protected:
    void OnDisable() override { TryKillFadeOut(); }
};
