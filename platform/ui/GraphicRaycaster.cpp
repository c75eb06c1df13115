/*
 * Answers point queries for one canvas, and is listed in the UI registry only while enabled. A
 * query turns the screen point into a ray, walks the canvas's collected graphics from last to
 * first, and appends those that pass the clip, rectangle and per-graphic tests.
 */
#include "platform/ui/GraphicRaycaster.h"

#include "platform/engine/Engine.h"
#include "platform/render/Camera.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UIRegistry.h"

namespace ui {

void GraphicRaycaster::OnEnable() { GetEngine().Slot<UIRegistry>().Add(this); }

void GraphicRaycaster::OnDisable() { GetEngine().Slot<UIRegistry>().Remove(this); }

void GraphicRaycaster::Raycast(engine::Vector2 screen, std::vector<RaycastResult>& out) {
    Canvas* canvas = GetGameObject().GetComponent<Canvas>();
    if (!canvas || !canvas->IsActiveAndEnabled()) return;
    const render::Camera* cam = canvas->EventCamera();
    const auto& entries = canvas->CollectGraphics();
    // Without a camera, screen coordinates serve directly as world x and y, and the ray runs along
    // +z from far in front.
    const render::Ray ray =
        cam ? cam->ScreenPointToRay(screen) : render::Ray{{screen.x, screen.y, -100000.0f}, {0, 0, 1}};
    // Entries are walked backwards, so what is drawn last, on top, is reported first.
    for (auto it = entries.rbegin(); it != entries.rend(); ++it) {
        if (!it->raycastable) continue;
        if (it->clipped && !it->clip.Contains(screen)) continue;
        RectTransform* rt = it->graphic->GetRectTransform();
        if (!rt) continue;
        engine::Vector2 local;
        engine::Vector3 world;
        if (!it->world.RayToLocal(ray, &local, &world)) continue;
        if (!rt->GetRect().Contains(local)) continue;
        // Runs after the rectangle test, so the graphic's own check only sees points inside its
        // rect.
        if (!it->graphic->IsRaycastLocationValid(local)) continue;
        RaycastResult r;
        r.gameObject = engine::Ref<engine::GameObject>(&it->graphic->GetGameObject());
        r.graphic = it->graphic;
        r.canvas = canvas;
        r.depth = it->graphic->Depth();
        r.sortingOrder = canvas->sortingOrder;
        r.overlay = cam == nullptr;
        r.screenPosition = screen;
        r.worldPosition = world;
        out.push_back(std::move(r));
    }
}

}  // namespace ui
