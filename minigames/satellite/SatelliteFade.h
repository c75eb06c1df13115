#pragma once
// The single fade out of a satellite part: alpha 1 to 0 with the fader's settings, then done.
#include <functional>

#include "ui/tweens/GraphicFader.h"

namespace SatelliteFade {

inline void FadeOut(GraphicFader& fader, std::function<void()> done) {
    fader.SetInitialAlpha(1);
    fader.SetTargetAlpha(0);
    fader.onFadeComplete = std::move(done);
    fader.FadeGraphic();
}

}  // namespace SatelliteFade
