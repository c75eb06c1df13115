#pragma once

#include "platform/engine/System.h"
#include "platform/render/RenderSystem.h"

namespace engine {
class Engine;
}

namespace ui {

// Keeps the UI ready for drawing late in every frame: root screen-space canvases follow the
// screen size, then every layout root is rebuilt.
class UISystem : public engine::System {
public:
    void OnLateFrame(engine::Engine& e) override;

    // Everything the UI needs in an engine, once: the render system (with the settings), the
    // input system, the event system and this system.
    static UISystem& Install(engine::Engine& e, render::RenderSettings settings = {});
};

}  // namespace ui
