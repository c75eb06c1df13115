#pragma once

#include "platform/engine/Component.h"

namespace ui {

// Clips the drawing of everything below its object to the shape of the object's graphic: the
// graphic's texels that are at least half opaque (a round picture gives a round window). Masks
// nest: below another mask, only the part inside both shows. Raycasts below it are clipped to
// its rect. Without an enabled graphic on its object it clips nothing.
class Mask : public engine::Component {
public:
    // Whether the mask's graphic is drawn as well, under what it clips.
    bool showMaskGraphic = true;

    bool GetShowMaskGraphic() const { return showMaskGraphic; }
    void SetShowMaskGraphic(bool show) { showMaskGraphic = show; }

protected:
    void OnCreate() override;
    void OnDestroy() override;
};

}  // namespace ui
