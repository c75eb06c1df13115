#pragma once

#include <string>

#include "platform/engine/Engine.h"
#include "platform/render/RenderSystem.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/GraphicRaycaster.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UISystem.h"

namespace testsupport {

// Small builders for UI tests: an off-screen engine UI of a given screen size, an overlay
// canvas, and rect objects placed by their bottom-left corner in screen pixels.
inline void InstallUi(engine::Engine& e, int width, int height) {
    render::RenderSettings s;
    s.width = width;
    s.height = height;
    s.windowIfAvailable = false;
    ui::UISystem::Install(e, s);
}

inline ui::Canvas* MakeCanvas(engine::Engine& e, const std::string& name = "Canvas") {
    engine::GameObject* g = e.CreateObject(name);
    g->AddComponent<ui::RectTransform>();
    auto* canvas = g->AddComponent<ui::Canvas>();
    g->AddComponent<ui::GraphicRaycaster>();
    return canvas;
}

// A child whose rect covers x..x+w, y..y+h of its parent's rect, measured from the parent's
// bottom-left corner.
inline ui::RectTransform* MakeRect(engine::Transform& parent, const std::string& name, float x, float y, float w,
                                   float h) {
    engine::GameObject* g = engine::GameObject::Create(name, &parent);
    auto* rt = g->AddComponent<ui::RectTransform>();
    rt->SetAnchors({0, 0}, {0, 0});
    rt->SetPivot({0, 0});
    rt->SetSizeDelta({w, h});
    rt->SetAnchoredPosition({x, y});
    return rt;
}

inline ui::Image* MakeImage(engine::Transform& parent, const std::string& name, float x, float y, float w, float h,
                            engine::Color color) {
    auto* rt = MakeRect(parent, name, x, y, w, h);
    auto* img = rt->GetGameObject().AddComponent<ui::Image>();
    img->color = color;
    return img;
}

}  // namespace testsupport
