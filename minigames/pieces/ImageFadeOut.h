#pragma once
// The half-second fade to transparent of a grimoire piece, and ending it at its end state.
#include "platform/tween/Tween.h"
#include "platform/ui/Image.h"

namespace ImageFadeOut {

inline constexpr float kDuration = 0.5f;

// Ends a running fade at alpha 0, then forgets it.
void Complete(tween::TweenPtr& fade);
// Ends a running fade, then fades the image to alpha 0; the handle clears itself when killed.
void Start(tween::TweenPtr& fade, ui::Image* image);

}  // namespace ImageFadeOut
