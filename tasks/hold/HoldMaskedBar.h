#pragma once
// The masked bar of a hold-button mini-game: a capsule window ("ProgressBarMask", a shaped mask)
// over the bar ("ProgressBar") and the light that slides in as the player holds ("MaskImage").
#include "platform/engine/Vector2.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

namespace HoldMaskedBar {

struct Parts {
    ui::Image* bar = nullptr;
    ui::Image* light = nullptr;
    ui::RectTransform* mask = nullptr;
    // The widget's maskDisplacement for this bar.
    float displacement = 0;
};

// Built under the panel so that, with the widget's masked-bar moves, the window shows at `centre`
// while the player holds: the light enters it from the left with the progress and covers it at a
// full bar.
Parts Build(ui::RectTransform& panel, engine::Vector2 centre, engine::Vector2 size);

}  // namespace HoldMaskedBar
