#pragma once
// The client's screen canvases are laid out at 1920 x 1080 and scale with the window: the whole
// layout stays on screen whatever the window's size and aspect.
#include "platform/engine/GameObject.h"
#include "platform/engine/Vector2.h"
#include "platform/ui/CanvasScaler.h"

namespace ScreenScaling {

inline constexpr engine::Vector2 kReferenceResolution{1920, 1080};

// Adds the client's scaler to a root canvas object.
ui::CanvasScaler* AddTo(engine::GameObject& canvas);

}  // namespace ScreenScaling
