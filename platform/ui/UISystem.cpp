/*
 * Prepares the UI late in each frame, updating the overlay canvases' root rects before the layouts
 * that are rebuilt from them, and installs the systems this needs.
 */
#include "platform/ui/UISystem.h"

#include "platform/engine/Engine.h"
#include "platform/render/RenderRegistry.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/ContentSizeFitter.h"
#include "platform/ui/EventSystem.h"

namespace ui {

void UISystem::OnLateFrame(engine::Engine& e) {
    auto overlays = e.Slot<render::RenderRegistry>().Overlays();
    for (const auto& o : overlays)
        if (auto* canvas = dynamic_cast<Canvas*>(o.item)) canvas->UpdateRootRect();
    LayoutRebuilder::RebuildAll(e);
}

UISystem& UISystem::Install(engine::Engine& e, render::RenderSettings settings) {
    render::RenderSystem::Install(e, std::move(settings));
    EventSystem::Install(e);
    // A repeated Install returns the system already there, though the two calls above run again.
    if (auto* existing = e.GetSystem<UISystem>()) return *existing;
    auto system = std::make_shared<UISystem>();
    // Taken before the move, which leaves the pointer empty.
    UISystem& ref = *system;
    e.AddSystem(std::move(system));
    return ref;
}

}  // namespace ui
